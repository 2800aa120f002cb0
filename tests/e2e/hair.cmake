# The hair contact sheet gallery and the way from it into the salon.
if(TARGET salon)
  add_test(NAME e2e.gallery_hair
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DWORK=${CMAKE_BINARY_DIR}/e2e-work/gallery_hair
      "-DARGS=--headless|--assets|${CMAKE_BINARY_DIR}/assets|--data-dir|@DATA@|--shots|@SHOTS@|--script|${CMAKE_CURRENT_LIST_DIR}/hair/gallery.script"
      -DEXPECT_RC=0 "-DEXPECT_FILES=sheet_cat.png|salon_cow_foam.png"
      -P ${CMAKE_CURRENT_LIST_DIR}/tools/run_salon.cmake)
  set_tests_properties(e2e.gallery_hair PROPERTIES TIMEOUT 120 LABELS e2e)
endif()
