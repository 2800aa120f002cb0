# Plays several scripts one after the other on one data folder, as later runs of the same
# install: SALON, ASSETS, WORK, SCRIPTS ("|"-separated). Each must exit 0.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/shots")
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(s ${scripts})
  execute_process(COMMAND "${SALON}" --headless --assets "${ASSETS}" --data-dir "${WORK}/data"
      --shots "${WORK}/shots" --script "${s}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 600)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${s}: exit status ${rc}; output:\n${out}")
  endif()
endforeach()
