# `cpack -G DEB` in a build folder makes a Debian package of what `cmake --install` installs, under
# /usr: stripped programs, the library packages they need found by dpkg-shlibdeps, and a control file
# that lintian accepts (scripts/check-package.sh builds one and checks it).
set(CPACK_PACKAGE_NAME landmarks)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LANDMARKS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual idle game: build famous landmarks piece by piece")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LANDMARKS_PROJECT_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Any TrueType font with Latin letters does; the globe's picture is optional (a plain globe without it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-liberation2 | fonts-freefont-ttf")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xplanet-images")
# The long description; CPack puts it under the summary, each line indented.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Landmarks rise piece by piece: bricks fly in and land, slices are revealed
and pieces animate into place. Every built piece earns money each second,
also while the game is closed; money buys further steps, upgrades and
boosts, and every finished landmark takes its place on a globe.
.
The package also holds landmarks-server, which serves the game's time
endpoint and balance table, and landmarks-sim, which plays the game with
a scripted player to pace its balance.")
# The programs go to /usr/games in the Debian package.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_layout.cmake)
include(CPack)
