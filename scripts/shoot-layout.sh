#!/usr/bin/env bash
# Takes docs/layout-*.png: the gameplay screen (a landmark partly built), a window (the start bonus) and
# the globe (once the landmark is finished) at window sizes from a phone's to an ultra-wide monitor's,
# and the same at 1280 x 720 in Russian. Each size plays two new games on a virtual display, past the
# tutorial (it has pictures of its own).
#   scripts/shoot-layout.sh [path/to/landmarks]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build-test/app/landmarks}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {  # shoot NAME WxH [flags...]
    local name=$1 size=$2
    shift 2
    cat >"$work/$name-a.script" <<EOS
at 4.0 screenshot docs/layout-$name-window.png
at 4.2 tap /BonusNewBuildingModal/Panel/Collect
at 8.0 screenshot docs/layout-$name-gameplay.png
at 8.2 quit
EOS
    # A new game with some pieces built, then one whose landmark is finished at once: the marker leads
    # to the globe.
    xvfb-run -a -s "-screen 0 3840x2160x24" "$game" --window "$size" --data-dir "$work/$name-a" --skip-tutorial \
        --dev-add-steps 120 --script "$work/$name-a.script" "$@" >"$work/$name-a.log" 2>&1
    cat >"$work/$name-b.script" <<EOS
at 4.0 tap /BonusNewBuildingModal/Panel/Collect
at 11 tap /NewBuildings/Area/Marker/Available/ToMap
at 17 screenshot docs/layout-$name-globe.png
at 17.5 quit
EOS
    xvfb-run -a -s "-screen 0 3840x2160x24" "$game" --window "$size" --data-dir "$work/$name-b" --skip-tutorial \
        --dev-add-steps 100000 --script "$work/$name-b.script" "$@" >"$work/$name-b.log" 2>&1
    echo "layout-$name: done"
}

for size in 540x960 1280x720 1920x1080 800x600 2560x1080; do shoot "$size" "$size"; done
shoot ru-1280x720 1280x720 --language Russian
