# The mini game from the selection: a win after two misses with spots found in both pictures, a
# retry that is lost, and the way back; the lives and the bar checked in dumps. Two seeds deal
# different challenges.
if(TARGET salon)
  foreach(seed 1 8)
    add_test(NAME e2e.minigame_rounds_seed${seed}
      COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${CMAKE_BINARY_DIR}/assets
        -DWORK=${CMAKE_BINARY_DIR}/e2e-work/minigame_rounds_seed${seed} -DSEED=${seed}
        -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/minigame/rounds.script
        -P ${CMAKE_CURRENT_LIST_DIR}/minigame/rounds.cmake)
    set_tests_properties(e2e.minigame_rounds_seed${seed} PROPERTIES TIMEOUT 900 LABELS e2e)
  endforeach()
endif()
