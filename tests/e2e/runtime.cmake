# The program as an installed game meets it: started from a folder of its own, not the build's.
if(TARGET salon)
  set(WS_RT_DIR ${CMAKE_CURRENT_LIST_DIR})
  # name, wanted exit status, arguments ("|"-separated), then -D options for run_salon.cmake
  function(ws_runtime_e2e name rc args)
    add_test(NAME e2e.runtime.${name}
      COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DWORK=${CMAKE_BINARY_DIR}/e2e-work/runtime-${name}
        "-DARGS=${args}" -DEXPECT_RC=${rc} ${ARGN} -P ${WS_RT_DIR}/tools/run_salon.cmake)
    set_tests_properties(e2e.runtime.${name} PROPERTIES TIMEOUT 900 LABELS e2e)
  endfunction()

  # Every sound, picture and font of every scene is found, with the assets named or not. (Each
  # scene loads what it shows and plays when it is built: the same assets as the whole demo.)
  ws_runtime_e2e(elsewhere_with_assets 0
    "--headless|--assets|${CMAKE_BINARY_DIR}/assets|--data-dir|@DATA@|--shots|@SHOTS@|--script|${WS_RT_DIR}/runtime/every_scene.script"
    -DFROM=elsewhere "-DREJECT_OUT=Missing asset|Damaged sound|cannot open the font")
  ws_runtime_e2e(elsewhere_default_assets 0
    "--headless|--data-dir|@DATA@|--shots|@SHOTS@|--script|${WS_RT_DIR}/runtime/every_scene.script"
    -DFROM=elsewhere "-DREJECT_OUT=Missing asset|Damaged sound|cannot open the font")
endif()
if(TARGET salon)
  add_test(NAME e2e.runtime.readonly_prefs
    COMMAND sh ${WS_RT_DIR}/runtime/readonly_prefs.sh $<TARGET_FILE:salon> ${CMAKE_BINARY_DIR}/assets
      ${CMAKE_BINARY_DIR}/e2e-work/runtime-readonly_prefs ${WS_RT_DIR}/unresolved.script)
  set_tests_properties(e2e.runtime.readonly_prefs PROPERTIES TIMEOUT 900 LABELS e2e)
endif()
if(TARGET salon)
  ws_runtime_e2e(quick_taps 0
    "--headless|--assets|${CMAKE_BINARY_DIR}/assets|--data-dir|@DATA@|--shots|@SHOTS@|--script|${WS_RT_DIR}/runtime/quick_taps.script")
endif()
if(TARGET salon)
  ws_runtime_e2e(back_key 0
    "--headless|--assets|${CMAKE_BINARY_DIR}/assets|--data-dir|@DATA@|--shots|@SHOTS@|--script|${WS_RT_DIR}/runtime/back_key.script")
endif()
if(TARGET salon)
  get_filename_component(WS_RT_DEMO_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../../scripts/demo ABSOLUTE)
  add_test(NAME e2e.runtime.demo_twice
    COMMAND sh ${WS_RT_DIR}/runtime/demo_twice.sh ${WS_RT_DEMO_SCRIPT} $<TARGET_FILE:salon>
      ${CMAKE_BINARY_DIR}/assets ${CMAKE_BINARY_DIR}/e2e-work/runtime-demo_twice
      ${WS_RT_DIR}/runtime/first_visit_start.script)
  set_tests_properties(e2e.runtime.demo_twice PROPERTIES TIMEOUT 120 LABELS e2e)
endif()
