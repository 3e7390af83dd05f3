#!/usr/bin/env bash
# Takes docs/notification-bank.png: the bank reminder as a Linux desktop shows it after the game quit.
#
# Everything runs on a virtual display and a session bus of its own, nothing of the caller's desktop:
#   1. a first headless run of the game makes a new game with some income;
#   2. a second run quits as a player does; its bank reminder goes to the "service manager" of that
#      bus, played here by a few lines of Python that keep the command the timer would run;
#   3. that command runs (as the timer would, hours later) and dunst, a small notification daemon,
#      shows the reminder on the virtual display, which is then photographed.
#
# Needs, besides the game's build (build/ or build-test/): xvfb, dbus-daemon, dunst, x11-apps (xwd),
# imagemagick, python3-dbus and python3-gi (for the stand-in service manager).
#   scripts/shoot-notification.sh [path/to/landmarks] [out.png]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-}"
if [ -z "$game" ]; then
  for candidate in build/app/landmarks build-test/app/landmarks; do [ -x "$candidate" ] && game="$candidate" && break; done
fi
[ -x "$game" ] || { echo "shoot-notification: no game binary (build it first, or pass its path)" >&2; exit 1; }
out="${2:-docs/notification-bank.png}"

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A display and a bus of our own.
display=":$(( (RANDOM % 400) + 100 ))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
cat > "$work/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile >/dev/null 2>&1 & pids+=($!)
export DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
for _ in $(seq 50); do [ -S "$work/bus" ] && xwd -root -silent >/dev/null 2>&1 && break; sleep 0.1; done

# The stand-in service manager: keeps the command of the timer it is handed, runs nothing.
cat > "$work/manager.py" <<'PY'
import json, sys
import dbus, dbus.service, dbus.mainloop.glib
from gi.repository import GLib
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.systemd1", bus)
out = sys.argv[1]
class Manager(dbus.service.Object):
    @dbus.service.method("org.freedesktop.systemd1.Manager", in_signature="ssa(sv)a(sa(sv))", out_signature="o")
    def StartTransientUnit(self, unit, mode, properties, aux):
        for _, unit_properties in aux:
            for key, value in unit_properties:
                if key == "ExecStartEx":
                    with open(out, "w") as f:
                        json.dump([str(a) for a in value[0][1]], f)
        return dbus.ObjectPath("/org/freedesktop/systemd1/job/1")
    @dbus.service.method("org.freedesktop.systemd1.Manager", in_signature="asas", out_signature="a(ssssssouso)")
    def ListUnitsByPatterns(self, states, patterns):
        return dbus.Array([], signature="(ssssssouso)")
Manager(bus, "/org/freedesktop/systemd1")
GLib.MainLoop().run()
PY
/usr/bin/python3 "$work/manager.py" "$work/command.json" & pids+=($!)
for _ in $(seq 50); do
  busctl --user status org.freedesktop.systemd1 >/dev/null 2>&1 && break
  sleep 0.1
done

# The game: a new game with income, then a run that quits and hands its reminder over.
"$game" --headless --run-seconds 8 --data-dir "$work/data" --dev-add-steps 150 --language English >/dev/null 2>&1
"$game" --headless --run-seconds 4 --data-dir "$work/data" --language English >/dev/null 2>&1
[ -s "$work/command.json" ] || { echo "shoot-notification: the game handed no reminder over (see $work/data/landmarks.log)" >&2; exit 1; }

# The desktop: a calm wallpaper, the game's icon where the daemon looks for it, dunst styled like the game.
/usr/bin/convert -size 1280x720 gradient:'#6a8fc9'-'#27365e' "$work/wallpaper.png"
display -window root "$work/wallpaper.png" & pids+=($!)
mkdir -p "$work/icons"
/usr/bin/convert docs/icon.png -resize 64x64 "$work/icons/org.landmarks.game.png"
cat > "$work/dunstrc" <<CONF
[global]
    origin = top-right
    offset = 28x28
    width = 420
    notification_limit = 3
    padding = 16
    horizontal_padding = 16
    text_icon_padding = 16
    frame_width = 2
    # Square: rounded corners need a compositor, which a virtual display has not got.
    corner_radius = 0
    gap_size = 8
    font = DejaVu Sans 12
    markup = full
    format = "<small>%a</small>\n<b>%s</b>\n%b"
    icon_position = left
    min_icon_size = 56
    max_icon_size = 56
    icon_path = $work/icons
    show_age_threshold = -1
[urgency_normal]
    background = "#fffaf0"
    foreground = "#2d2a26"
    frame_color = "#f2b233"
    timeout = 0
CONF
dunst -config "$work/dunstrc" >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 50); do
  busctl --user status org.freedesktop.Notifications >/dev/null 2>&1 && break
  sleep 0.1
done

# What the timer runs when the reminder is due.
mapfile -t command < <(/usr/bin/python3 -c 'import json,sys; print("\n".join(json.load(open(sys.argv[1]))))' "$work/command.json")
"${command[@]}" >/dev/null
sleep 1.5
xwd -root -silent > "$work/screen.xwd"
/usr/bin/convert "xwd:$work/screen.xwd" -crop 560x176+720+0 +repage "$out"
echo "shoot-notification: wrote $out"
