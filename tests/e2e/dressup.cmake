# A styled look kept across leaving the salon and a restart, checked in the selection's dump.
if(TARGET salon)
  add_test(NAME e2e.dressup_restyle
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${CMAKE_BINARY_DIR}/assets
      -DWORK=${CMAKE_BINARY_DIR}/e2e-work/dressup_restyle
      -DSTYLE=${CMAKE_CURRENT_LIST_DIR}/dressup/style.script
      -DSHOW=${CMAKE_CURRENT_LIST_DIR}/dressup/show.script
      -P ${CMAKE_CURRENT_LIST_DIR}/dressup/restyle.cmake)
  set_tests_properties(e2e.dressup_restyle PROPERTIES TIMEOUT 900 LABELS e2e)
endif()
# The dress-up left through its on-screen finish button, the look saved on the way out.
if(TARGET salon)
  set(ws_finish_work ${CMAKE_BINARY_DIR}/e2e-work/dressup_finish)
  add_test(NAME e2e.dressup_finish
    COMMAND sh -c "rm -rf '${ws_finish_work}' && '$<TARGET_FILE:salon>' --headless --script '${CMAKE_CURRENT_LIST_DIR}/dressup/finish.script' --data-dir '${ws_finish_work}/data' --assets '${CMAKE_BINARY_DIR}/assets' --shots '${ws_finish_work}/out'")
  set_tests_properties(e2e.dressup_finish PROPERTIES TIMEOUT 900 LABELS e2e)
endif()
