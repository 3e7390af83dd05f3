#!/usr/bin/env bash
# Installs what is needed, builds the game and its content server (the "release" preset, no test
# libraries needed) and starts the game. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/app/landmarks "$@"
