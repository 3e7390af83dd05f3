#!/usr/bin/env bash
# Builds landmarks-server twice, from two copies of this source tree in two differently named folders,
# and checks that the two programs are the same bytes: nothing of where it was built goes into it.
# Both builds run at once, one core each, without ccache (a cache would hand back the same objects).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build() {
  local src=$1
  mkdir -p "$src"
  git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$src" 2>/dev/null || true
  cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLANDMARKS_WINDOW=OFF \
    -DLANDMARKS_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER= >"$src.log" 2>&1
  cmake --build "$src/build" --target landmarks-server -j 1 >>"$src.log" 2>&1
}
build "$work/first-tree" & first=$!
build "$work/a/second/source-tree" & second=$!
status=0
wait $first || status=1
wait $second || status=1
if [ $status -ne 0 ]; then
  echo "check-reproducible: a build failed:" >&2; tail -n 20 "$work"/*.log "$work"/a/second/*.log >&2; exit 1
fi
a=$work/first-tree/build/server/landmarks-server
b=$work/a/second/source-tree/build/server/landmarks-server
if ! cmp -s "$a" "$b"; then
  echo "check-reproducible: the two landmarks-server programs differ:" >&2
  cmp "$a" "$b" >&2 || true
  exit 1
fi
for folder in "$work/first-tree" "$work/a/second/source-tree"; do
  if grep -qa -- "$folder" "$a"; then echo "check-reproducible: landmarks-server holds the path $folder" >&2; exit 1; fi
done
echo "check-reproducible: two builds from two folders give the same landmarks-server ($(sha256sum "$a" | cut -c1-16)...)"
