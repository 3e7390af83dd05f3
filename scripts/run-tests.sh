#!/usr/bin/env bash
# Installs what the game and its tests need, builds everything with sanitizers and warnings as errors (the
# "test" preset), runs every test suite, checks what `cmake --install` installs and uninstalls, checks that
# two builds of the server from two folders are the same bytes, gives each fuzz target a short run, then
# builds the browser page and plays it in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh tests --web --browser
cmake --preset test >/dev/null
cmake --build --preset test -j "$(nproc)"
# The window tests need a display; without one they run on a virtual X server.
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then runner=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
"${runner[@]}" ctest --preset test -j "$(nproc)"
scripts/check-install.sh build-test
scripts/check-reproducible.sh
scripts/fuzz-smoke.sh "${FUZZ_SECONDS:-10}"
scripts/test-web.sh
