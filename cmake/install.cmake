# What `cmake --install` puts where, after the conventions of a Linux desktop:
#   bin/landmarks, bin/landmarks-server
#   share/landmarks/balance.tsv                 the server's default table
#   share/applications/org.landmarks.game.desktop
#   share/metainfo/org.landmarks.game.metainfo.xml
#   share/icons/hicolor/<n>x<n>/apps/org.landmarks.game.png
#   share/man/man6/landmarks.6, share/man/man1/landmarks-server.1
#   share/doc/landmarks/LICENSE, README.md
set(LANDMARKS_APP_ID org.landmarks.game)
install(TARGETS landmarks landmarks-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/content/balance.tsv DESTINATION ${CMAKE_INSTALL_DATADIR}/landmarks)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${LANDMARKS_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${LANDMARKS_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS LANDMARKS_ICON_SIZES)
  install(FILES ${LANDMARKS_ICON_DIR}/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${LANDMARKS_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/landmarks.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/landmarks-server.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
