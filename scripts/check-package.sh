#!/usr/bin/env bash
# Builds the game (the "release" preset), makes its Debian package with `cpack -G DEB` and checks it with
# lintian, which must find no errors. With --install it then installs the package with apt, removes every
# build tool and library package that deps.sh installed (so that only what the package itself depends on
# stays), and plays the game from the package headless, as on a fresh machine:
#     ../shared/tools/fresh-machine-check scripts/check-package.sh --install
# (--install removes the build tools, so it runs only on a throwaway machine: one with CI=true.)
set -euo pipefail
cd "$(dirname "$0")/.."
install=0
if [ "${1:-}" = "--install" ]; then
  [ "${CI:-}" = "true" ] || { echo "check-package: --install removes the build tools; it runs only with CI=true" >&2; exit 2; }
  install=1
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

scripts/deps.sh game
packaging_tools=(dpkg-dev file lintian)  # dpkg-shlibdeps and file for cpack's dependency list
missing=()
for p in "${packaging_tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/landmarks_*_*.deb)
echo "check-package: made $deb"
lintian --fail-on error "$deb"
echo "check-package: lintian finds no errors in $deb"
[ $install -eq 1 ] || exit 0

"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "./$deb"
build_only=(build-essential cmake ninja-build pkg-config nlohmann-json3-dev libcpp-httplib-dev libglm-dev libstb-dev
  libssl-dev zlib1g-dev libbrotli-dev libsdl2-dev libglew-dev libgl-dev libfontconfig-dev libsystemd-dev
  "${packaging_tools[@]}")
"${sudo_cmd[@]}" apt-get purge -y -q --autoremove "${build_only[@]}" >/dev/null
# As a player's shell has it: Debian's games live in /usr/games.
export PATH=$PATH:/usr/games
landmarks --run-seconds 2 --headless
[ -s "${XDG_DATA_HOME:-$HOME/.local/share}/landmarks/global.slot" ] \
  || { echo "check-package: the installed game saved no game" >&2; exit 1; }
landmarks-server --version
landmarks-sim --version
echo "check-package: the package installs, and the game runs from it with only the package's dependencies"
