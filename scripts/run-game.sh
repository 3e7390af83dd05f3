#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANDMARKS_TESTS=OFF -DLANDMARKS_BENCH=OFF
cmake --build build -j "$(nproc)" --target landmarks
exec build/app/landmarks "$@"
