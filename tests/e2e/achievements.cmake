# Achievements across a restart: the first run earns and claims one, the second, on the same
# data folder, finds it claimed.
if(TARGET salon)
  add_test(NAME e2e.achievements_restart
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/achievements/two_runs.sh $<TARGET_FILE:salon>
      ${CMAKE_BINARY_DIR}/assets ${CMAKE_BINARY_DIR}/e2e-work/achievements_restart
      ${CMAKE_CURRENT_LIST_DIR}/achievements/earn_and_claim.script
      ${CMAKE_CURRENT_LIST_DIR}/achievements/after_restart.script)
  set_tests_properties(e2e.achievements_restart PROPERTIES TIMEOUT 900 LABELS e2e)
endif()
