# The verdict and the photo screen played through the program: capture files, gallery copies,
# toasts, progress keys and the buttons back to the animals.
set(WS_VERDICT_E2E ${CMAKE_CURRENT_LIST_DIR}/verdict)
foreach(name photo verdict)
  add_test(NAME e2e.verdict.${name}
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${CMAKE_BINARY_DIR}/assets
      -DWORK=${CMAKE_BINARY_DIR}/e2e-work/verdict-${name} -DDIR=${WS_VERDICT_E2E}
      -P ${WS_VERDICT_E2E}/run_${name}.cmake)
  set_tests_properties(e2e.verdict.${name} PROPERTIES TIMEOUT 300 LABELS e2e)
endforeach()
