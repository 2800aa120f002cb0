# The ad services played whole: the simulated networks on the ad lab page, the remote copy and
# the analytics lines across restarts, and the echo probe against loopback addresses only.
set(WS_ADS_E2E ${CMAKE_CURRENT_LIST_DIR}/ads)
get_filename_component(WS_ADS_DEMO_DIR ${CMAKE_CURRENT_LIST_DIR}/../../assets/demo ABSOLUTE)

# (The e2e files are read in name order, so this one cannot use e2e.cmake's helpers.)
add_test(NAME e2e.ads.demo
  COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DWORK=${CMAKE_BINARY_DIR}/e2e-work/ads-demo
    "-DARGS=--headless|--assets|${CMAKE_BINARY_DIR}/assets|--data-dir|@DATA@|--shots|@SHOTS@|--settings|${WS_ADS_DEMO_DIR}/ads-settings.json|--script|${WS_ADS_DEMO_DIR}/ads.script"
    -DEXPECT_RC=0 -DEXPECT_OUT=bye
    "-DEXPECT_FILES=ads-02-interstitial.png|ads-03-interstitial-cross.png|ads-04-rewarded.png|ads-06-banner.png"
    -P ${CMAKE_CURRENT_LIST_DIR}/tools/run_salon.cmake)
set_tests_properties(e2e.ads.demo PROPERTIES TIMEOUT 900 LABELS e2e)

find_program(WS_SQLITE3 sqlite3)

function(ws_ads_runs name)
  cmake_parse_arguments(A "" "SETTINGS;RUNS;EXPECT;SKIP_IF;AFTER_FIRST_SQL" "" ${ARGN})
  add_test(NAME e2e.ads.${name}
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${CMAKE_BINARY_DIR}/assets
      -DWORK=${CMAKE_BINARY_DIR}/e2e-work/ads-${name} "-DSETTINGS=${A_SETTINGS}" "-DRUNS=${A_RUNS}"
      "-DEXPECT_ANALYTICS=${A_EXPECT}" "-DSKIP_IF=${A_SKIP_IF}" "-DAFTER_FIRST_SQL=${A_AFTER_FIRST_SQL}"
      -DSQLITE=${WS_SQLITE3}
      -P ${CMAKE_CURRENT_LIST_DIR}/tools/ads_runs.cmake)
  set_tests_properties(e2e.ads.${name} PROPERTIES TIMEOUT 900 LABELS e2e SKIP_REGULAR_EXPRESSION "skipped: ")
endfunction()

# First launch, then one a day and a half later: "Self Retention" carries the days since the
# first, and the bundled remote document is copied once, on the first run.
ws_ads_runs(retention_and_remote
  RUNS "${WS_ADS_E2E}/remote_first.script@2026-01-01 10:00:00|${WS_ADS_E2E}/remote_second.script@2026-01-02 22:00:00"
  EXPECT "^\\{\"event\":\"Self Retention\",\"parameters\":\\{\"AssignAdIds\":\"0\"\\}\\}$|^\\{\"event\":\"Self Retention\",\"parameters\":\\{\"AssignAdIds\":\"1.5\"\\}\\}$")
# A damaged first-launch date is replaced, and the start goes on (the remote copy still runs).
if(WS_SQLITE3)
  ws_ads_runs(damaged_start_date
    RUNS "${WS_ADS_E2E}/short_first.script@2026-01-01 10:00:00|${WS_ADS_E2E}/damaged_second.script@2026-01-05 10:00:00"
    AFTER_FIRST_SQL "UPDATE prefs SET value = 'yesterday' WHERE key = 'StartDate';"
    EXPECT "AssignAdIds\":\"0\"|AssignAdIds\":\"0\"")
endif()
# 127.0.0.1 answers in well under 120 ms; a broadcast on the loopback network is never sent.
ws_ads_runs(probe_answers SETTINGS ${WS_ADS_E2E}/probe_answers.json
  RUNS "${WS_ADS_E2E}/probe_answers.script@2026-01-01 10:00:00" SKIP_IF "no ICMP socket")
ws_ads_runs(probe_silent SETTINGS ${WS_ADS_E2E}/probe_silent.json
  RUNS "${WS_ADS_E2E}/probe_silent.script@2026-01-01 10:00:00")
ws_ads_runs(probe_no_network SETTINGS ${WS_ADS_E2E}/no_network.json
  RUNS "${WS_ADS_E2E}/probe_no_network.script@2026-01-01 10:00:00")
# The home button's interstitial (the second caller of the run) shows over the menu and closes by
# its cross; after a restart the first caller is skipped again, as no counter is stored.
ws_ads_runs(placements
  RUNS "${WS_ADS_E2E}/placements.script@2026-01-01 10:00:00|${WS_ADS_E2E}/placements_after.script@2026-01-01 11:00:00")
# A lock's video stopped early grants nothing; the count of the watched one outlives a restart.
ws_ads_runs(video_stopped
  RUNS "${WS_ADS_E2E}/video_stopped.script@2026-01-01 10:00:00|${WS_ADS_E2E}/video_stopped_after.script@2026-01-01 11:00:00")
# The ad-gated locks across two restarts: the video count, the lasting locks' flags and the
# visit's locks, a video closed early, and a count lock freed again as it is enabled.
ws_ads_runs(locks
  RUNS "${WS_ADS_E2E}/locks_first.script@2026-01-01 10:00:00|${WS_ADS_E2E}/locks_second.script@2026-01-01 11:00:00|${WS_ADS_E2E}/locks_third.script@2026-01-02 09:00:00")
