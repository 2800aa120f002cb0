# Installs the build into a scratch root and plays the demo visit with the installed program,
# started from a folder outside both the source and the build tree, without --assets: every
# asset must come from the installed share folder.
#   BUILD     the build folder;  WORK  this test's own folder (emptied first)
#   MODE      "prefix": cmake --install into WORK/root/usr;
#             "deb":    cpack's Debian package unpacked with dpkg -x into WORK/root
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere")
set(root "${WORK}/root")
if(MODE STREQUAL "prefix")
  execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${root}/usr"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
  endif()
elseif(MODE STREQUAL "deb")
  execute_process(COMMAND cpack -G DEB -B "${WORK}/package" WORKING_DIRECTORY "${BUILD}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cpack failed (${rc}):\n${out}")
  endif()
  file(GLOB debs "${WORK}/package/*.deb")
  list(LENGTH debs n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "wanted one package in ${WORK}/package, found: ${debs}")
  endif()
  execute_process(COMMAND dpkg-deb --field ${debs} Depends OUTPUT_VARIABLE depends)
  if(NOT depends MATCHES "libsdl2")
    message(FATAL_ERROR "the package's dependencies do not name SDL: \"${depends}\"")
  endif()
  execute_process(COMMAND dpkg -x ${debs} "${root}" RESULT_VARIABLE rc ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg -x failed: ${out}")
  endif()
else()
  message(FATAL_ERROR "MODE must be prefix or deb")
endif()

set(share "${root}/usr/share")
foreach(f bin/salon share/applications/whisker-salon.desktop share/metainfo/com.whiskersalon.game.metainfo.xml
    share/icons/hicolor/48x48/apps/whisker-salon.png share/icons/hicolor/256x256/apps/whisker-salon.png
    share/icons/hicolor/scalable/apps/whisker-salon.svg share/whisker-salon/fonts/Rounded.ttf
    share/whisker-salon/settings.json)
  if(NOT EXISTS "${root}/usr/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND desktop-file-validate "${share}/applications/whisker-salon.desktop"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate:\n${out}")
endif()
execute_process(COMMAND appstreamcli validate --no-net "${share}/metainfo/com.whiskersalon.game.metainfo.xml"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate:\n${out}")
endif()

execute_process(COMMAND "${root}/usr/bin/salon" --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^salon \\(Whisker Salon\\) [0-9]")
  message(FATAL_ERROR "--version: status ${rc}, \"${out}\"")
endif()

execute_process(COMMAND "${root}/usr/bin/salon" --headless --data-dir data --shots shots
    --script "${share}/whisker-salon/demo/visit.script"
  WORKING_DIRECTORY "${WORK}/elsewhere"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 240)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program's demo visit: status ${rc}\n${out}")
endif()
file(READ "${WORK}/elsewhere/data/salon.log" log)
foreach(text "${out}" "${log}")
  if(text MATCHES "Missing asset[^\n]*")
    message(FATAL_ERROR "the installed program misses an asset: ${CMAKE_MATCH_0}")
  endif()
endforeach()
file(GLOB shots "${WORK}/elsewhere/shots/*.png")
if(NOT shots)
  message(FATAL_ERROR "the installed program's demo visit wrote no shots")
endif()
