# Installing the game like a desktop program: the program in bin/, its assets in
# share/whisker-salon/, a menu entry, icons and AppStream metadata, and a Debian package (CPack).
include(GNUInstallDirs)
set(WS_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(WS_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(WS_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/art/common/app_icon.svg)

set(WS_ICON_SIZES 16 24 32 48 64 128 256 512)
set(WS_ICON_PNGS)
foreach(size ${WS_ICON_SIZES})
  set(png ${WS_PACKAGING_OUT}/icons/${size}x${size}/whisker-salon.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WS_PACKAGING_OUT}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${png} ${WS_ICON_SVG}
    DEPENDS ${WS_ICON_SVG} VERBATIM)
  list(APPEND WS_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(ws_icons ALL DEPENDS ${WS_ICON_PNGS})

configure_file(${WS_PACKAGING_DIR}/com.whiskersalon.game.metainfo.xml
  ${WS_PACKAGING_OUT}/com.whiskersalon.game.metainfo.xml @ONLY)

install(TARGETS salon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${WS_ASSET_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/whisker-salon)
install(FILES ${WS_PACKAGING_DIR}/whisker-salon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WS_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME whisker-salon.svg)
install(FILES ${WS_PACKAGING_OUT}/com.whiskersalon.game.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# scripts/package takes this shot from the demo before it packs; a plain install has none.
install(FILES ${WS_PACKAGING_OUT}/screenshots/salon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/whisker-salon/screenshots OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME whisker-salon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Whisker Salon team")
set(CPACK_PACKAGE_CONTACT "The Whisker Salon team <team@whiskersalon.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hair salon game for small children, with twelve animals")
set(CPACK_PACKAGE_DESCRIPTION "Wash, dry, cut, comb, grow, curl, braid, straighten and dye the
hair of twelve friendly animals, dress them up, hear the judges and frame a photo.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time, so the program's own list of libraries does not name them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
