# Four starts of one install: SALON, ASSETS, WORK, DIR (these scripts). Each run must end with
# status 0; the second ends by the exit panel's tick, which must be a real quit.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/shots")
foreach(s first_start second_start third_start after_rating)
  execute_process(COMMAND "${SALON}" --headless --assets "${ASSETS}" --data-dir "${WORK}/data"
      --shots "${WORK}/shots" --script "${DIR}/${s}.script"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 600)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${s}: exit status ${rc}; output:\n${out}")
  endif()
  if(s STREQUAL "second_start" AND NOT out MATCHES "Application: quit")
    message(FATAL_ERROR "${s}: the exit panel did not quit; output:\n${out}")
  endif()
endforeach()
foreach(f menu-notice menu-consent menu-rate-us menu-exit menu-gate menu-rate-prompt)
  if(NOT EXISTS "${WORK}/shots/${f}.png")
    message(FATAL_ERROR "missing shot ${f}.png")
  endif()
endforeach()
