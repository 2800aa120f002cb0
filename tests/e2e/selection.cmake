# The selection's locks and the salon's, played on one data folder across restarts; the lock
# states are read back from the dumps.
set(WS_SELECTION_E2E ${CMAKE_CURRENT_LIST_DIR}/selection)
function(ws_selection_sequence name mode scripts)
  add_test(NAME e2e.selection.${name}
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${CMAKE_BINARY_DIR}/assets
      -DWORK=${CMAKE_BINARY_DIR}/e2e-work/selection-${name} "-DSCRIPTS=${scripts}" -DMODE=${mode}
      -P ${WS_SELECTION_E2E}/check_dumps.cmake)
  set_tests_properties(e2e.selection.${name} PROPERTIES TIMEOUT 900 LABELS e2e)
endfunction()

ws_selection_sequence(videos_across_restarts videos
  "${WS_SELECTION_E2E}/videos_first.script|${WS_SELECTION_E2E}/videos_second.script|${WS_SELECTION_E2E}/videos_third.script")
ws_selection_sequence(salon_colour salon "${WS_SELECTION_E2E}/salon_colour.script")
