#!/usr/bin/env bash
# Installs the Debian packages that are needed, as root or through sudo:
#   scripts/deps.sh game    what building and playing the game needs (scripts/run-game.sh)
#   scripts/deps.sh tests   that and what the tests, the benchmarks, the fuzzing and the checks need
#                           (scripts/run-tests.sh); the default
#   --web      also the compiler of the browser page (Debian's emscripten)
#   --browser  also a browser to test the page in (Debian's chromium) and the Python that drives it
set -euo pipefail
game=(
  build-essential cmake ninja-build pkg-config ca-certificates
  nlohmann-json3-dev libcpp-httplib-dev libglm-dev libstb-dev
  libssl-dev zlib1g-dev libbrotli-dev
  libsdl2-dev libglew-dev libgl-dev
  libfontconfig-dev libsystemd-dev
  fonts-dejavu-core xplanet-images
)
tests=(
  git
  clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  dbus-daemon xvfb xauth x11-utils xdotool faketime nginx
  desktop-file-utils appstream man-db
)
what=tests
extra=()
for option in "$@"; do
  case "$option" in
    game | tests) what=$option ;;
    --web) extra+=(emscripten) ;;
    --browser) extra+=(chromium python3) ;;
    *) echo "deps.sh: unknown option $option (game, tests, --web, --browser)" >&2; exit 2 ;;
  esac
done
packages=("${game[@]}")
[ "$what" = tests ] && packages+=("${tests[@]}")
packages+=("${extra[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# The tests start nginx themselves, as the user, on a port of their own; the package must not start its
# service on port 80 while it installs (in a container or a fresh root that would be left running).
policy=/usr/sbin/policy-rc.d
if [[ " ${missing[*]} " == *" nginx "* ]] && [ ! -e "$policy" ]; then
  printf '#!/bin/sh\n# made by scripts/deps.sh while it installs packages: start no services\nexit 101\n' \
    | "${sudo_cmd[@]}" tee "$policy" >/dev/null
  "${sudo_cmd[@]}" chmod 755 "$policy"
  trap '"${sudo_cmd[@]}" rm -f "$policy"' EXIT
fi
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
