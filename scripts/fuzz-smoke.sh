#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a few seconds (default 15), with inputs
# up to 1 MB: the readers must hold for answers and files far larger than libFuzzer's default 4 KB.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
font_seed=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
cmake --preset fuzz >/dev/null
targets=$(cd fuzz && ls *.cpp 2>/dev/null | sed 's/\.cpp$//' | sed 's/^/fuzz_/')
[ -z "$targets" ] && exit 0
cmake --build build-fuzz -j "${FUZZ_JOBS:-$(nproc)}" --target $targets
for t in $targets; do
  echo "fuzzing $t for ${seconds}s"
  corpus=$(mktemp -d)
  seeds=()
  # Random bytes hardly ever make a font; a real one lets the font reader's run go past its first checks.
  if [ "$t" = fuzz_font_reader ] && [ -f "$font_seed" ]; then seeds=(-seed_inputs="$font_seed"); fi
  build-fuzz/fuzz/$t -max_total_time="$seconds" -max_len=1048576 -print_final_stats=0 ${seeds[@]+"${seeds[@]}"} "$corpus" 2>&1 | tail -n 2
  rm -rf "$corpus"
done
echo "fuzz smoke: all targets ran without a crash"
