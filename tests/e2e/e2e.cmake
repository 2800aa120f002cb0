# Whole-program checks: the program plays driver scripts headless (and once in a window) and
# its exit status, messages and output files are checked.
set(WS_E2E_DIR ${CMAKE_CURRENT_LIST_DIR})
set(WS_E2E_WORK ${CMAKE_BINARY_DIR}/e2e-work)
set(WS_E2E_ASSETS ${CMAKE_BINARY_DIR}/assets)
get_filename_component(WS_E2E_DEMO ${WS_E2E_DIR}/../../assets/demo/visit.script ABSOLUTE)

# name, wanted exit status, output regex ("" for none), arguments ("|"-separated)
function(ws_e2e_program name rc out args)
  set(extra)
  if(NOT out STREQUAL "")
    list(APPEND extra "-DEXPECT_OUT=${out}")
  endif()
  if(ARGC GREATER 4)
    list(APPEND extra "-DEXPECT_FILES=${ARGV4}")
  endif()
  add_test(NAME e2e.${name}
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DWORK=${WS_E2E_WORK}/${name}
      "-DARGS=${args}" -DEXPECT_RC=${rc} ${extra} -P ${WS_E2E_DIR}/tools/run_salon.cmake)
  set_tests_properties(e2e.${name} PROPERTIES TIMEOUT 900 LABELS e2e)
endfunction()

set(WS_E2E_HEADLESS "--headless|--assets|${WS_E2E_ASSETS}|--data-dir|@DATA@|--shots|@SHOTS@")

ws_e2e_program(help 0 "usage: salon" "--help")
ws_e2e_program(bad_option 2 "unknown option \"--fly\".*usage: salon" "--fly")
ws_e2e_program(headless_needs_script 2 "--headless needs --script" "--headless")
ws_e2e_program(malformed_script 2 "malformed.script:4: unknown command \"jump\""
  "${WS_E2E_HEADLESS}|--script|${WS_E2E_DIR}/malformed.script")
ws_e2e_program(missing_script 2 "cannot read the script" "${WS_E2E_HEADLESS}|--script|${WS_E2E_DIR}/no-such.script")
ws_e2e_program(failed_expectation 3 "expect_fail.script:7: expected scene \"1.Mainmenu\""
  "${WS_E2E_HEADLESS}|--script|${WS_E2E_DIR}/expect_fail.script")
ws_e2e_program(unresolved_target 3 "unresolved.script:2: target not found: \"Canvas/NoSuchPanel/NoSuchBtn\""
  "${WS_E2E_HEADLESS}|--script|${WS_E2E_DIR}/unresolved.script")
ws_e2e_program(missing_assets 1 "no assets folder at /nonexistent/assets"
  "--headless|--assets|/nonexistent/assets|--data-dir|@DATA@|--script|${WS_E2E_DIR}/unresolved.script")
# A data folder inside a regular file can never be made, not even by root.
ws_e2e_program(unwritable_data 1 "run_salon.cmake"
  "--headless|--assets|${WS_E2E_ASSETS}|--data-dir|${WS_E2E_DIR}/tools/run_salon.cmake/data|--script|${WS_E2E_DIR}/unresolved.script")
ws_e2e_program(bad_settings 1 "bad_settings.json: key \"ads.bannerType\" must be a whole number"
  "${WS_E2E_HEADLESS}|--settings|${WS_E2E_DIR}/bad_settings.json|--script|${WS_E2E_DIR}/unresolved.script")
ws_e2e_program(demo_visit 0 "bye"
  "${WS_E2E_HEADLESS}|--script|${WS_E2E_DEMO}"
  "visit-01-menu.png|visit-08-salon.png|visit-20-photo.png|visit-22-minigame.png")

add_test(NAME e2e.determinism
  COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${WS_E2E_ASSETS}
    -DSCRIPT=${WS_E2E_DEMO} -DWORK=${WS_E2E_WORK}/determinism
    -P ${WS_E2E_DIR}/tools/determinism.cmake)
set_tests_properties(e2e.determinism PROPERTIES TIMEOUT 1500 LABELS e2e)

find_program(WS_XVFB_RUN xvfb-run)
find_program(WS_IMPORT import)
if(WS_XVFB_RUN AND WS_IMPORT)
  add_test(NAME e2e.window_xvfb
    COMMAND sh ${WS_E2E_DIR}/tools/window_test.sh $<TARGET_FILE:salon> ${WS_E2E_ASSETS}
      ${WS_E2E_DIR}/window.script ${WS_E2E_WORK}/window_xvfb)
  # The display and desktop-bus libraries keep a few blocks to the end; the headless runs are the
  # leak checks of our own code.
  set_tests_properties(e2e.window_xvfb PROPERTIES TIMEOUT 900 LABELS e2e
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()
