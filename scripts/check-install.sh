#!/usr/bin/env bash
# Installs a configured build (default: build-test) into a temporary prefix and checks it as a desktop
# would: every file in its place (the pictures the README shows among them), the desktop entry and the
# metainfo valid, the manual pages clean, the installed server serving its table from any folder; then
# uninstalls it and checks that nothing is left.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
prefix=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.landmarks.game
doc=share/doc/landmarks
expected=(
  bin/landmarks bin/landmarks-server bin/landmarks-sim share/landmarks/balance.tsv
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/man/man6/landmarks.6.gz share/man/man1/landmarks-server.1.gz share/man/man1/landmarks-sim.1.gz
  $doc/LICENSE $doc/copyright $doc/changelog.gz $doc/README.md
)
for size in 16 24 32 48 64 128 256 512; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
# Every picture the installed README shows is installed beside it.
while read -r picture; do expected+=("$doc/$picture"); done < <(grep -o 'docs/[A-Za-z0-9_.-]*\.png' README.md | sort -u)
missing=0
for f in "${expected[@]}"; do
  if [ ! -s "$prefix/$f" ]; then echo "check-install: missing $f" >&2; missing=1; fi
done
for program in landmarks landmarks-server landmarks-sim; do
  [ -x "$prefix/bin/$program" ] || { echo "check-install: bin/$program is not executable" >&2; missing=1; }
done
[ $missing -eq 0 ] || exit 1

desktop-file-validate "$prefix/share/applications/$id.desktop"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --pedantic --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
fi
# The window's class is what the desktop entry says the launcher's windows are.
grep -qx "StartupWMClass=$id" "$prefix/share/applications/$id.desktop" \
  || { echo "check-install: the desktop entry's StartupWMClass is not $id" >&2; exit 1; }
for page in share/man/man6/landmarks.6.gz share/man/man1/landmarks-server.1.gz share/man/man1/landmarks-sim.1.gz; do
  if command -v man >/dev/null && LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/$page" 2>&1 >/dev/null | grep -q .; then
    echo "check-install: $page: man reports problems" >&2; exit 1
  fi
done

# A package that ships the globe's map puts it beside the program (share/landmarks/earth.jpg), and the
# installed game reads it from there first (a file that is no picture says so, by its path).
echo "not a picture" >"$prefix/share/landmarks/earth.jpg"
game_log=$(cd / && ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/landmarks" --headless --run-seconds 3 --data-dir "$prefix/data" 2>&1)
rm -rf "$prefix/share/landmarks/earth.jpg" "$prefix/data"
grep -q "cannot read the world map $prefix/share/landmarks/earth.jpg" <<<"$game_log" \
  || { echo "check-install: the installed game does not look for the map beside it:" >&2; echo "$game_log" | tail -n 20 >&2; exit 1; }

# The installed server, started from an unrelated folder, finds the installed table by itself.
log=$prefix/server.log
(cd / && exec "$prefix/bin/landmarks-server" --port 0 >"$log" 2>&1) &
server_pid=$!
port=
for _ in $(seq 50); do
  port=$(sed -n 's/.*listening on http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "check-install: the installed server did not start:" >&2; cat "$log" >&2; exit 1; }
grep -q "serving balance table $prefix/share/landmarks/balance.tsv" "$log" \
  || { echo "check-install: the installed server does not serve the installed table:" >&2; cat "$log" >&2; exit 1; }
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /balance.tsv HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
answer=$(cat <&3)
exec 3<&-
head -n 1 <<<"$answer" | grep -q " 200 " || { echo "check-install: /balance.tsv answered: $(head -n 1 <<<"$answer")" >&2; exit 1; }
body=$(sed '1,/^\r$/d' <<<"$answer")
[ "$body" = "$(cat content/balance.tsv)" ] || { echo "check-install: /balance.tsv is not the installed table" >&2; exit 1; }
kill "$server_pid" && wait "$server_pid" 2>/dev/null || true
server_pid=

# Uninstalling takes away everything the install put there, and no folder of ours is left behind.
cmake --build "$build" --target uninstall >/dev/null
rm -f "$log"
left=$(find "$prefix" -type f | sed "s|^$prefix/||")
[ -z "$left" ] || { echo "check-install: left after uninstall:" >&2; echo "$left" >&2; exit 1; }
for folder in share/landmarks share/doc/landmarks; do
  [ ! -e "$prefix/$folder" ] || { echo "check-install: $folder is left after uninstall" >&2; exit 1; }
done
echo "check-install: all files in place, desktop entry and metainfo valid, installed server serves its table, uninstall removes it all"
