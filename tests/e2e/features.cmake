# The salon's extra features played through the driver, checked in dumps and stored keys.
if(TARGET salon)
  set(WS_FEATURES_E2E ${CMAKE_CURRENT_LIST_DIR}/features)
  add_test(NAME e2e.features.undo
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${CMAKE_BINARY_DIR}/assets
      -DWORK=${CMAKE_BINARY_DIR}/e2e-work/features_undo
      -DDEMO=${CMAKE_SOURCE_DIR}/assets/demo/undo.script
      -DKEPT=${WS_FEATURES_E2E}/undo_kept.script
      -P ${WS_FEATURES_E2E}/undo.cmake)
  set_tests_properties(e2e.features.undo PROPERTIES TIMEOUT 200 LABELS e2e)
endif()
