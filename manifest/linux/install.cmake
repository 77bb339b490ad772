# `cmake --install build [--prefix P]`: the program, its desktop entry, its
# software-centre description and its icons in the hicolor theme, all named by
# the application's identifier so that the desktop's menu finds them.
include(GNUInstallDirs)
set(QUENNIVAR_APP_ID com.quennivar.app)
set(linux_dir ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS quennivar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${linux_dir}/${QUENNIVAR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux_dir}/${QUENNIVAR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(icons_dir ${PROJECT_SOURCE_DIR}/icons)
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${icons_dir}/${size}x${size}.png DESTINATION ${hicolor}/${size}x${size}/apps
          RENAME ${QUENNIVAR_APP_ID}.png)
endforeach()
install(FILES ${icons_dir}/128x128@2x.png DESTINATION ${hicolor}/128x128@2/apps RENAME ${QUENNIVAR_APP_ID}.png)
install(FILES ${icons_dir}/icon.svg DESTINATION ${hicolor}/scalable/apps RENAME ${QUENNIVAR_APP_ID}.svg)
