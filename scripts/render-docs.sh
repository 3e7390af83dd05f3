#!/usr/bin/env bash
# Renders every picture of docs/ from the game itself, each in a window of its own virtual display:
#   - docs/landmark-<Name>.png: every landmark of the catalogue finished (--dev-add-steps 100000 on a save
#     that owns it), after its finale, as the game's camera shows it; docs/landmark-half.png: the first
#     landmark half built; docs/framing-*.png: the camera's framing at the menu panel's three heights;
#   - the globe (docs/globe.png, three landmarks finished), its selection panel, the fireworks, the menu's
#     tabs and panel heights, a held buy button, the shop and its test store, the day's bonus window and a
#     new game's first screen (docs/window.png), from saves written here and the docs/*.script files;
#     every play starts past the tutorial, whose pictures its own scripts take (scripts/tutorial-scripts.py);
#   - the money windows (docs/windows-*.png) through the WindowShots tests (tests/ui/gl), the icon through
#     make_icons, and, when its tools are there, the bank reminder on a desktop (scripts/shoot-notification.sh).
#
#   scripts/render-docs.sh [BUILD_DIR]
#
# BUILD_DIR (default: build, else build-test) holds the game and make_icons; the money windows come from
# tests/tests_ui_gl of BUILD_DIR or of build-test. Needs xvfb-run and python3. Times in the scripts
# are seconds since start; with software OpenGL a landmark takes a few seconds to load, so every shot
# leaves room for that.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-}"
if [ -z "$build" ]; then
  for candidate in build build-test; do [ -x "$candidate/app/landmarks" ] && build="$candidate" && break; done
fi
game="$build/app/landmarks"
[ -x "$game" ] || { echo "render-docs: no game in '${build:-build}' (build it first, or pass the build folder)" >&2; exit 1; }
game="$(cd "$(dirname "$game")" && pwd)/$(basename "$game")"
root="$(pwd)"
command -v xvfb-run >/dev/null || { echo "render-docs: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "render-docs: python3 is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# save DIR BUILDING[:complete|:STEPS]...: a save that owns these buildings in this order, each in its
# catalogue slot, finished or with STEPS of each element built.
save() {
  python3 - "$@" <<'PY'
import json, os, sys
folder, owned = sys.argv[1], sys.argv[2:]
os.makedirs(folder, exist_ok=True)
names = json.load(open("content/buildings.json"))
glob = {"version": 2, "time": 0, "offlineIncomeStartTime": 2147483647.0, "money": [1000, 10], "bankLevel": 0,
        "moneySoftIncrementLevel": 0, "ownedBuildings": [], "temporalBoosts": []}
for entry in owned:
    name, _, state = entry.partition(":")
    glob["ownedBuildings"].append({"name": name, "slotId": names.index(name)})
    if not state:
        continue
    elements = json.load(open("content/buildings/%s.json" % name))["elements"]
    steps = lambda e: e["count"] if state == "complete" else min(e["count"], int(state))
    slot = {"version": 2, "time": 0, "_elements": [
        {"e": e["element"], "d": {"step": steps(e), "level": 0, "isRewarded": False}} for e in elements]}
    json.dump(slot, open(os.path.join(folder, name + ".slot"), "w"))
json.dump(glob, open(os.path.join(folder, "global.slot"), "w"))
PY
}

# play NAME DATA_DIR SCRIPT [GAME_ARGS...]: the game in a 540x960 window on a display of its own, playing
# SCRIPT (which takes its screenshots and quits).
play() {
  local name="$1" data="$2" script="$3"
  shift 3
  if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data-dir "$data" --skip-tutorial --window 540x960 --script "$script" "$@" \
      >"$work/$name.log" 2>&1; then
    echo "render-docs: $name failed:" >&2
    tail -5 "$work/$name.log" >&2
    return 1
  fi
}

# try COMMAND...: runs it; a failure is counted and the other pictures go on.
try() { "$@" || failed=1; }

# shot NAME SECONDS OUT [GAME_ARGS...]: one screenshot at SECONDS, on the save in $work/NAME.
shot() {
  local name="$1" at="$2" out="$3"
  shift 3
  printf 'at %s screenshot %s\nat %s quit\n' "$at" "$out" "$(python3 -c "print($at + 0.5)")" >"$work/$name.script"
  play "$name" "$work/$name" "$work/$name.script" "$@"
}

echo "render-docs: the landmarks"
mapfile -t landmarks < <(python3 -c 'import json; print("\n".join(json.load(open("content/buildings.json"))))')
running=0
for name in "${landmarks[@]}"; do
  save "$work/$name" "$name"
  # The finished landmark's show lasts four seconds; then the camera frames it whole again.
  shot "$name" 17 "docs/landmark-$name.png" --dev-add-steps 100000 &
  running=$((running + 1))
  if [ "$running" -ge 3 ]; then wait -n || failed=1; running=$((running - 1)); fi
done
wait || failed=1
save "$work/half" EiffelTower
try shot half 11 docs/landmark-half.png --dev-add-steps 210

echo "render-docs: the camera's framing"
# docs/framing.script shoots the panel's three heights (p0 minimised, p1 half open, p2 open) into the
# folder it runs in; each picture keeps one of them.
framing() {
  local steps="$1"
  shift
  mkdir -p "$work/framing-$steps/data"
  (cd "$work/framing-$steps" && xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data-dir data --skip-tutorial --window 540x960 \
      --dev-add-steps "$steps" --script "$root/docs/framing.script" >log 2>&1) ||
    { echo "render-docs: the framing at $steps steps failed:" >&2; tail -5 "$work/framing-$steps/log" >&2; return 1; }
  while [ $# -gt 0 ]; do cp "$work/framing-$steps/$1.png" "docs/framing-$2.png"; shift 2; done
}
try framing 1 p0 first-step
try framing 25 p1 6-percent-half-open
try framing 210 p0 half-built
try framing 415 p1 99-percent-half-open p2 99-percent-open

echo "render-docs: the globe and the way back to it"
save "$work/globe" EiffelTower:complete LeaningTower:complete GreatPyramid:complete
try shot globe 8 docs/globe.png
save "$work/selection" EiffelTower:complete
try play selection "$work/selection" docs/selection.script
# One step short of finished: --dev-add-steps places it once the building is shown.
python3 - "$work/fireworks" <<'PY'
import json, os, sys
folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
elements = json.load(open("content/buildings/EiffelTower.json"))["elements"]
steps = [e["count"] for e in elements]
steps[-1] -= 1
json.dump({"version": 2, "time": 0, "_elements": [{"e": e["element"], "d": {"step": s, "level": 0, "isRewarded": False}}
                                                  for e, s in zip(elements, steps)]}, open(os.path.join(folder, "EiffelTower.slot"), "w"))
json.dump({"version": 2, "time": 0, "offlineIncomeStartTime": 2147483647.0, "money": [1000, 10], "bankLevel": 0,
           "moneySoftIncrementLevel": 0, "ownedBuildings": [{"name": "EiffelTower", "slotId": 0}], "temporalBoosts": []},
          open(os.path.join(folder, "global.slot"), "w"))
PY
try play fireworks "$work/fireworks" docs/fireworks.script --dev-add-steps 1

echo "render-docs: the menu"
save "$work/menu" EiffelTower:40
cat >"$work/presets.script" <<'EOF'
at 6 screenshot docs/menu-preset0.png
at 6.5 tap /UI/Menu/PresetToggle
at 8 screenshot docs/menu-preset1.png
at 8.5 tap /UI/Menu/PresetToggle
at 10 screenshot docs/menu-preset2.png
at 10.5 quit
EOF
try play presets "$work/menu" "$work/presets.script"
# The panel half open, so the Steel row shows, then its buy button held.
cat >"$work/hold.script" <<'EOF'
at 5 tap /UI/Menu/PresetToggle
at 6.5 hold /UI/Menu/Bodies/Elements/Viewport/Content/Steel/Actions/BuySoft for 6
at 11.5 screenshot docs/menu-hold.png
at 13 quit
EOF
save "$work/hold" EiffelTower:40
try play hold "$work/hold" "$work/hold.script"
mkdir -p "$work/upgrades"
try play upgrades "$work/upgrades" docs/menu-upgrades.script --dev-add-steps 40
save "$work/dev" EiffelTower:40
cat >"$work/dev.script" <<'EOF'
at 5 tap /UI/Menu/Tabs/Cheats
at 7 screenshot docs/menu-dev.png
at 7.5 quit
EOF
try play dev "$work/dev" "$work/dev.script" --dev
mkdir -p "$work/shop"
try play shop "$work/shop" docs/menu-shop.script

echo "render-docs: windows"
# Yesterday was the third day in a row: today's bonus is the fourth.
save "$work/daily" EiffelTower:60
python3 - "$work/daily" <<'PY'
import json, os, sys, time
now = time.time()
json.dump({"DailyBonus::Day": int(now // 86400) - 1, "DailyBonus::Streak": 3, "DailyBonus::Time": "%.3f" % (now - 86400)},
          open(os.path.join(sys.argv[1], "settings.json"), "w"))
PY
try shot daily 8 docs/daily-bonus.png
mkdir -p "$work/first"
try shot first 8 docs/window.png
# The release build has no tests: the test build's window shots serve.
shots=""
for candidate in "$build" build-test; do [ -x "$candidate/tests/tests_ui_gl" ] && shots="$candidate/tests/tests_ui_gl" && break; done
if [ -n "$shots" ]; then
  LANDMARKS_SHOTS_DIR=docs xvfb-run -a -s "-screen 0 1280x1024x24" "$shots" --gtest_filter='WindowShots.*' >"$work/shots.log" 2>&1 ||
    { echo "render-docs: the window shots failed:" >&2; tail -5 "$work/shots.log" >&2; failed=1; }
else
  echo "render-docs: no tests_ui_gl built: docs/windows-*.png left as they are" >&2
fi
if [ -x "$build/packaging/make_icons" ]; then
  mkdir -p "$work/icons"
  try "$build/packaging/make_icons" "$work/icons" 256 && cp "$work/icons/256.png" docs/icon.png
else
  echo "render-docs: no $build/packaging/make_icons: docs/icon.png left as it is" >&2
fi
if command -v dunst >/dev/null && command -v dbus-daemon >/dev/null && command -v xwd >/dev/null; then
  scripts/shoot-notification.sh "$game" docs/notification-bank.png >"$work/notification.log" 2>&1 ||
    { echo "render-docs: the bank reminder failed:" >&2; tail -5 "$work/notification.log" >&2; failed=1; }
else
  echo "render-docs: dunst, dbus-daemon or xwd missing: docs/notification-bank.png left as it is" >&2
fi

[ "$failed" -eq 0 ] && echo "render-docs: done" || echo "render-docs: some pictures failed (see above)" >&2
exit "$failed"
