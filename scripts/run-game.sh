#!/usr/bin/env bash
# Installs what the game needs (no test tools), builds the game, its content server and its simulator
# (the "release" preset) and starts the game. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh game
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/app/landmarks "$@"
