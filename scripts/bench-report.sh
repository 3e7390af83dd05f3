#!/usr/bin/env bash
# The figures the README quotes, from one command: builds the optimised benchmarks ("bench" preset),
# runs the ones behind the README's numbers and prints their lines, then measures the release game
# itself in a 540x960 window: CPU of a still screen over 20 s and the memory it holds, and the time a
# headless start takes to reach the gameplay screen. The window parts need a display; without one they
# run on a virtual X server. Mesa's software renderer is given 4 threads unless LP_NUM_THREADS says
# otherwise. The machine's load moves wall times; CPU times and allocation counts move far less.
#     scripts/bench-report.sh            # everything (about five minutes)
#     JOBS=8 scripts/bench-report.sh     # build with more jobs
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j "${JOBS:-3}" >/dev/null
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"
bench=build-bench/bench
game=build-bench/app/landmarks
display=()
if [ -z "${DISPLAY:-}" ]; then display=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A benchmark's result lines only (its name, times, iterations and counters).
run() {
    echo "== $1"
    shift
    "$@" 2>/dev/null | grep -E '^[A-Za-z][A-Za-z0-9_]*(/[^ ]*)? +[0-9.]+ [mun]?s ' || echo "   (did not run)"
}

run "engine: one frame of N active components" $bench/bench_engine_frame --benchmark_filter=FrameWithActiveComponents
run "headless gameplay frame: the finished largest landmark, and buying 50 steps a second" $bench/bench_construction_frame
run "menu open, and a buy button held (allocations per frame)" $bench/bench_menu_hold
run "a one-slot save on the main thread: at once, and handed to the background writer" \
    $bench/bench_progress_save --benchmark_filter=SaveOneDirtySlot
run "start-up with twenty owned landmarks" $bench/bench_startup_load --benchmark_filter=StartUpWithTwentyOwnedBuildings
run "bricks: a solid tower of N bricks, orbiting camera, 540x960 (time: wall, cpu_ms: main thread)" \
    "${display[@]}" $bench/bench_render_gl
run "gameplay frame in a 540x960 window (main_cpu_ms, process_cpu_ms: all threads)" \
    "${display[@]}" $bench/bench_gameplay_gl

# Headless start: wall time from launch to the gameplay screen's log line.
echo "== headless start to \"Gameplay is initialized\" (three runs, ms)"
for i in 1 2 3; do
    rm -rf "$work/start"
    start=$(date +%s%N)
    "$game" --headless --skip-tutorial --run-seconds 0.5 --data-dir "$work/start" 2>&1 | while read -r line; do
        case "$line" in *"Gameplay is initialized"*) echo "   $(( ($(date +%s%N) - start) / 1000000 ))";; esac
    done
done

# CPU (user + system, every thread) of a still window between its 10th and 30th second, and what it
# holds in memory at the end; a window over the scene is the roulette, opened at 3 s.
still() {
    local name=$1 script=$2
    rm -rf "$work/$name"
    printf '%b' "$script" > "$work/$name.script"
    "${display[@]}" "$game" --window 540x960 --skip-tutorial --run-seconds 31 --data-dir "$work/$name" --script "$work/$name.script" \
        >/dev/null 2>&1 &
    local runner=$! pid=""
    for _ in $(seq 50); do
        pid=$(pgrep -n -f "^$game --window 540x960 --skip-tutorial --run-seconds 31 --data-dir $work/$name" || true)
        [ -n "$pid" ] && break
        sleep 0.2
    done
    if [ -z "$pid" ]; then echo "   $name: did not start"; wait "$runner" || true; return; fi
    local ticks
    ticks=$(getconf CLK_TCK)
    sleep 10
    local a
    a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 20
    local b rss
    b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    rss=$(awk '/^VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")
    echo "   $name: $(awk -v d=$((b - a)) -v t="$ticks" 'BEGIN {printf "%.1f", 100 * d / t / 20}') % of a core, ${rss} MB resident"
    wait "$runner" || true
}
echo "== a still 540x960 window, release build (CPU from 10 s to 30 s; resident memory at 30 s)"
still gameplay "at 30.5 quit\n"
still window "at 3 tap /UI/Boosts/Roulette\nat 30.5 quit\n"
