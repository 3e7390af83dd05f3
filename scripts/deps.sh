#!/usr/bin/env bash
# Installs the Debian packages that the game, its tests and its tools need.
#   --web      also the compiler of the browser page (Debian's emscripten)
#   --browser  also a browser to test the page in (Debian's chromium) and the Python that drives it
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcpp-httplib-dev libcli11-dev libglm-dev libstb-dev
  libssl-dev zlib1g-dev libbrotli-dev
  libsdl2-dev libglew-dev libgl-dev
  libfontconfig-dev
  libsystemd-dev dbus-daemon
  xvfb xauth xdotool fonts-dejavu-core faketime
  xplanet-images
  desktop-file-utils appstream man-db
)
for option in "$@"; do
  case "$option" in
    --web) packages+=(emscripten) ;;
    --browser) packages+=(chromium python3) ;;
    *) echo "deps.sh: unknown option $option (--web, --browser)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
