# The game's flow played end to end: scene names and the tutorial key in the store.
set(WS_FLOW_E2E ${CMAKE_CURRENT_LIST_DIR}/flow)
set(WS_FLOW_TOOLS ${CMAKE_CURRENT_LIST_DIR}/tools)
function(ws_flow_sequence name scripts)
  add_test(NAME e2e.flow.${name}
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${CMAKE_BINARY_DIR}/assets
      -DWORK=${CMAKE_BINARY_DIR}/e2e-work/flow-${name} "-DSCRIPTS=${scripts}"
      -P ${WS_FLOW_TOOLS}/run_sequence.cmake)
  set_tests_properties(e2e.flow.${name} PROPERTIES TIMEOUT 900 LABELS e2e)
endfunction()

ws_flow_sequence(first_then_second "${WS_FLOW_E2E}/first_visit.script|${WS_FLOW_E2E}/second_visit.script")
ws_flow_sequence(left_early_then_second "${WS_FLOW_E2E}/left_early.script|${WS_FLOW_E2E}/second_visit.script")
ws_flow_sequence(home_buttons "${WS_FLOW_E2E}/home_buttons.script")
ws_flow_sequence(minigame "${WS_FLOW_E2E}/minigame.script")
