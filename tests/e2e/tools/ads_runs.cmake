# Plays scripts one after the other on one data folder, each at its own date, then checks the
# analytics lines the runs wrote.
#   SALON, ASSETS, WORK   the program, the built assets, a folder of this test's own
#   SETTINGS              optional settings file for every run
#   RUNS                  "script@YYYY-MM-DD HH:MM:SS" entries, "|"-separated
#   EXPECT_ANALYTICS      optional "|"-separated regular expressions, one per line of
#                         analytics.jsonl, in order; the file must have exactly that many lines
#   SKIP_IF               optional text: when a run's output holds it, the test is skipped
#   AFTER_FIRST_SQL       optional SQL run on the store after the first run (a damaged file)
#   SQLITE                the sqlite3 program, for AFTER_FIRST_SQL
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/shots")
set(extra)
if(DEFINED SETTINGS AND NOT SETTINGS STREQUAL "")
  set(extra --settings "${SETTINGS}")
endif()
string(REPLACE "|" ";" runs "${RUNS}")
foreach(run ${runs})
  string(FIND "${run}" "@" at)
  string(SUBSTRING "${run}" 0 ${at} script)
  math(EXPR from "${at} + 1")
  string(SUBSTRING "${run}" ${from} -1 date)
  execute_process(COMMAND "${SALON}" --headless --assets "${ASSETS}" --data-dir "${WORK}/data"
      --shots "${WORK}/shots" ${extra} --date "${date}" --script "${script}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 600)
  if(NOT "${SKIP_IF}" STREQUAL "" AND out MATCHES "${SKIP_IF}")
    message("skipped: ${SKIP_IF}")
    return()
  endif()
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${script}: exit status ${rc}; output:\n${out}")
  endif()
  if(DEFINED AFTER_FIRST_SQL AND NOT AFTER_FIRST_SQL STREQUAL "")
    execute_process(COMMAND "${SQLITE}" "${WORK}/data/preferences.sqlite3" "${AFTER_FIRST_SQL}" RESULT_VARIABLE src)
    if(NOT src STREQUAL "0")
      message(FATAL_ERROR "could not change the store")
    endif()
    set(AFTER_FIRST_SQL "")
  endif()
endforeach()
if(NOT "${EXPECT_ANALYTICS}" STREQUAL "")
  file(STRINGS "${WORK}/data/analytics.jsonl" lines)
  string(REPLACE "|" ";" wanted "${EXPECT_ANALYTICS}")
  list(LENGTH lines have)
  list(LENGTH wanted want)
  if(NOT have EQUAL want)
    message(FATAL_ERROR "analytics.jsonl has ${have} lines, wanted ${want}:\n${lines}")
  endif()
  math(EXPR last "${want} - 1")
  foreach(i RANGE ${last})
    list(GET lines ${i} line)
    list(GET wanted ${i} re)
    if(NOT line MATCHES "${re}")
      message(FATAL_ERROR "analytics line ${i}: \"${line}\" does not match \"${re}\"")
    endif()
  endforeach()
endif()
