# The main menu's dialogs over four starts of one install, and the exit panel's quit.
if(TARGET salon)
  add_test(NAME e2e.menu.starts
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${CMAKE_BINARY_DIR}/assets
      -DWORK=${CMAKE_BINARY_DIR}/e2e-work/menu-starts -DDIR=${CMAKE_CURRENT_LIST_DIR}/menu
      -P ${CMAKE_CURRENT_LIST_DIR}/menu/starts.cmake)
  set_tests_properties(e2e.menu.starts PROPERTIES TIMEOUT 900 LABELS e2e)
  ws_e2e_program(menu_exit_quits 3 "exit_quits.script:9: the game quit before this command"
    "${WS_E2E_HEADLESS}|--script|${CMAKE_CURRENT_LIST_DIR}/menu/exit_quits.script")
endif()
