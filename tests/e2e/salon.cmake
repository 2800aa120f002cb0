# The salon played through the driver on the real scene: every tool with shots and dumps, then
# the finish; and the strands' saved state after leaving. The data folder starts empty each run,
# so the first visit passes through the tutorial.
if(TARGET salon)
  set(WS_SALON_E2E ${CMAKE_CURRENT_LIST_DIR}/salon)
  foreach(ws_salon_script tools saved)
    set(ws_salon_work ${CMAKE_BINARY_DIR}/e2e-work/salon-${ws_salon_script})
    add_test(NAME e2e.salon.${ws_salon_script}
      COMMAND sh -c "rm -rf '${ws_salon_work}' && '$<TARGET_FILE:salon>' --headless --script '${WS_SALON_E2E}/${ws_salon_script}.script' --data-dir '${ws_salon_work}/data' --assets '${CMAKE_BINARY_DIR}/assets' --shots '${ws_salon_work}/out'")
    set_tests_properties(e2e.salon.${ws_salon_script} PROPERTIES TIMEOUT 900 LABELS e2e)
  endforeach()
endif()
