# The extra features played through the driver from a fresh data folder, then a second start on
# the same folder; each feature's own file checks its dumps and stored keys.
if(TARGET salon)
  set(WS_FEATURES_E2E ${CMAKE_CURRENT_LIST_DIR}/features)
  foreach(ws_feature undo dyes calm ties)
    add_test(NAME e2e.features.${ws_feature}
      COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${CMAKE_BINARY_DIR}/assets
        -DWORK=${CMAKE_BINARY_DIR}/e2e-work/features_${ws_feature}
        -DDEMO=${CMAKE_SOURCE_DIR}/assets/demo/${ws_feature}.script
        -DKEPT=${WS_FEATURES_E2E}/${ws_feature}_kept.script
        -P ${WS_FEATURES_E2E}/${ws_feature}.cmake)
    set_tests_properties(e2e.features.${ws_feature} PROPERTIES TIMEOUT 200 LABELS e2e)
  endforeach()
endif()
