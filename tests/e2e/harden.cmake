# Hardening: runs stopped by signals leave cleanly.
if(TARGET salon)
  set(WS_HARDEN_E2E ${CMAKE_CURRENT_LIST_DIR}/harden)
  add_test(NAME e2e.signals.headless
    COMMAND sh ${WS_HARDEN_E2E}/signal_test.sh $<TARGET_FILE:salon> ${CMAKE_BINARY_DIR}/assets
      ${CMAKE_BINARY_DIR}/e2e-work/signals-headless headless)
  add_test(NAME e2e.signals.window
    COMMAND xvfb-run -a -s "-screen 0 600x1000x24" sh ${WS_HARDEN_E2E}/signal_test.sh $<TARGET_FILE:salon>
      ${CMAKE_BINARY_DIR}/assets ${CMAKE_BINARY_DIR}/e2e-work/signals-window window)
  set_tests_properties(e2e.signals.headless e2e.signals.window PROPERTIES TIMEOUT 900 LABELS e2e)
  # As for the other window run: the display's libraries keep memory to the end on purpose.
  set_tests_properties(e2e.signals.window PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()
