#!/usr/bin/env bash
# Installs what is needed, builds everything with sanitizers and runs every test suite, then gives each
# fuzz target a short run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANDMARKS_SANITIZE=ON
cmake --build build-test -j "$jobs"
# The window tests need a display; without one they run on a virtual X server.
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then runner=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
"${runner[@]}" ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 600
scripts/fuzz-smoke.sh "${FUZZ_SECONDS:-10}"
