#!/usr/bin/env bash
# Builds the game's page for browsers (the "web" preset, into build-web/, with Debian's emscripten) and
# serves it with the content server's time endpoint and balance table on http://127.0.0.1:8000.
#   --build-only   only build the page (build-web/app/browser/)
#   --bind ADDR    listen on ADDR instead of 127.0.0.1 (0.0.0.0: a phone on the same network can open it)
#   --port N       listen on port N instead of 8000
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
bind=127.0.0.1
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --bind) bind=${2:?--bind needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "run-web.sh: unknown option $1 (--build-only, --bind ADDR, --port N)" >&2; exit 2 ;;
  esac
  shift
done
scripts/deps.sh game --web
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
echo "The page: build-web/app/browser/ ($(du -ch build-web/app/browser/landmarks.{wasm,data,js} | tail -1 | cut -f1) to download)"
[ "$build_only" = 1 ] && exit 0
# The server comes from the game's own build (the "release" preset).
scripts/deps.sh game
cmake --preset release >/dev/null
cmake --build --preset release --target landmarks-server -j "$(nproc)"
echo "Open http://$bind:$port/ (stop with Ctrl+C)"
exec build/server/landmarks-server --bind "$bind" --port "$port" --page build-web/app/browser
