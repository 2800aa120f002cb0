# The salon played through the driver: every tool on the real scene, then the finish. The data
# folder starts empty each run, so the first visit passes through the tutorial.
set(WS_SALON_E2E ${CMAKE_CURRENT_LIST_DIR}/salon)
set(WS_SALON_WORK ${CMAKE_BINARY_DIR}/e2e-work/salon-tools)
add_test(NAME e2e.salon.tools
  COMMAND sh -c "rm -rf '${WS_SALON_WORK}' && '$<TARGET_FILE:salon>' --headless --script '${WS_SALON_E2E}/tools.script' --data-dir '${WS_SALON_WORK}/data' --assets '${CMAKE_BINARY_DIR}/assets' --shots '${WS_SALON_WORK}/out'")
set_tests_properties(e2e.salon.tools PROPERTIES TIMEOUT 300 LABELS e2e)
