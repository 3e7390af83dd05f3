# What `cmake --install` puts where, after the conventions of a Linux desktop:
#   bin/landmarks, bin/landmarks-server, bin/landmarks-sim
#   share/landmarks/balance.tsv                 the server's default table
#   share/applications/org.landmarks.game.desktop
#   share/metainfo/org.landmarks.game.metainfo.xml
#   share/icons/hicolor/<n>x<n>/apps/org.landmarks.game.png
#   share/man/man6/landmarks.6.gz, share/man/man1/landmarks-server.1.gz, landmarks-sim.1.gz
#   share/doc/landmarks/LICENSE, copyright, changelog.gz, README.md and the pictures it shows (docs/)
# `cmake --build <build> --target uninstall` removes what the last install put there.
install(TARGETS landmarks landmarks-server landmarks-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/content/balance.tsv DESTINATION ${CMAKE_INSTALL_DATADIR}/landmarks)
install(FILES ${LANDMARKS_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LANDMARKS_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS LANDMARKS_ICON_SIZES)
  install(FILES ${LANDMARKS_ICON_DIR}/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${LANDMARKS_APP_ID}.png)
endforeach()
install(FILES ${LANDMARKS_MANUAL_DIR}/landmarks.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${LANDMARKS_MANUAL_DIR}/landmarks-server.1.gz ${LANDMARKS_MANUAL_DIR}/landmarks-sim.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
  ${LANDMARKS_MANUAL_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The pictures the README shows, so that the installed README shows them too: whatever docs/*.png it
# links, read again whenever the README changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
string(REGEX MATCHALL "docs/[A-Za-z0-9_.-]+\\.png" readme_pictures "${readme}")
list(REMOVE_DUPLICATES readme_pictures)
list(TRANSFORM readme_pictures PREPEND ${PROJECT_SOURCE_DIR}/)
install(FILES ${readme_pictures} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing what the last install put in place"
  VERBATIM)

include(${PROJECT_SOURCE_DIR}/cmake/package.cmake)
