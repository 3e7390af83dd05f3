# Run by CPack between staging the files and packing them (CPACK_PRE_BUILD_SCRIPTS): a Debian package
# puts its games' programs in /usr/games, as Debian's policy asks, while `cmake --install` keeps them in
# bin/. All three programs go: the content server and the simulator are the game's own tools. Their
# default table and the globe's map are found relative to the program (../share/landmarks), which
# /usr/games keeps as /usr/bin did.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${staged}/games")
foreach(program landmarks landmarks-server landmarks-sim)
  if(NOT EXISTS "${staged}/bin/${program}")
    message(FATAL_ERROR "deb_layout: ${staged}/bin/${program} was not staged")
  endif()
  file(RENAME "${staged}/bin/${program}" "${staged}/games/${program}")
endforeach()
file(GLOB left "${staged}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${staged}/bin")
endif()
