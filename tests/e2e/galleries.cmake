# The developer galleries open through the driver's "open" and shoot every page.
if(TARGET salon)
  get_filename_component(WS_GALLERY_DEMO ${CMAKE_CURRENT_LIST_DIR}/../../assets/demo ABSOLUTE)
  add_test(NAME e2e.gallery_characters
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DWORK=${CMAKE_BINARY_DIR}/e2e-work/gallery_characters
      "-DARGS=--headless|--assets|${CMAKE_BINARY_DIR}/assets|--data-dir|@DATA@|--shots|@SHOTS@|--script|${WS_GALLERY_DEMO}/characters.script"
      -DEXPECT_RC=0 "-DEXPECT_FILES=characters_plain.png|characters_extras.png"
      -P ${CMAKE_CURRENT_LIST_DIR}/tools/run_salon.cmake)
  set_tests_properties(e2e.gallery_characters PROPERTIES TIMEOUT 900 LABELS e2e)
  add_test(NAME e2e.gallery_screens
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DWORK=${CMAKE_BINARY_DIR}/e2e-work/gallery_screens
      "-DARGS=--headless|--assets|${CMAKE_BINARY_DIR}/assets|--data-dir|@DATA@|--shots|@SHOTS@|--script|${WS_GALLERY_DEMO}/screens.script"
      -DEXPECT_RC=0 "-DEXPECT_FILES=screens/page_01.png|screens/page_38.png"
      -P ${CMAKE_CURRENT_LIST_DIR}/tools/run_salon.cmake)
  set_tests_properties(e2e.gallery_screens PROPERTIES TIMEOUT 900 LABELS e2e)
endif()
