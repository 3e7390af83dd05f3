#!/usr/bin/env bash
# Builds the game's page (the "web" preset, optimised, once) and plays it in headless Chromium
# (tests/app/browser/page_in_chromium.py): a tap, a held buy button, a screenshot that must not be blank
# (build-web/web.png), a reload that must find the steps bought. The content server is the one built
# by the test preset unless LANDMARKS_SERVER names another.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --web --browser
server=${LANDMARKS_SERVER:-build-test/server/landmarks-server}
[ -x "$server" ] || { echo "test-web.sh: no content server at $server (build the test preset first)" >&2; exit 1; }
start=$(date +%s)
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
built=$(date +%s)
echo "test-web.sh: the page built in $((built - start)) s"
python3 tests/app/browser/page_in_chromium.py --server "$server" --page build-web/app/browser --screenshot build-web/web.png
echo "test-web.sh: the browser test ran in $(($(date +%s) - built)) s"
