# Plays the same script twice into two fresh data folders and compares every shot and dump byte
# for byte.   SALON, ASSETS, SCRIPT, WORK
file(REMOVE_RECURSE "${WORK}")
foreach(run a b)
  file(MAKE_DIRECTORY "${WORK}/${run}/shots")
  execute_process(COMMAND "${SALON}" --headless --script "${SCRIPT}" --assets "${ASSETS}"
      --data-dir "${WORK}/${run}/data" --shots "${WORK}/${run}/shots" --seed 7
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 600)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} ended with ${rc}:\n${out}")
  endif()
endforeach()
file(GLOB_RECURSE made RELATIVE "${WORK}/a/shots" "${WORK}/a/shots/*")
file(GLOB_RECURSE again RELATIVE "${WORK}/b/shots" "${WORK}/b/shots/*")
list(LENGTH made n)
if(n EQUAL 0)
  message(FATAL_ERROR "the script wrote no shots or dumps")
endif()
if(NOT made STREQUAL again)
  message(FATAL_ERROR "the runs wrote different files:\n${made}\n${again}")
endif()
foreach(f ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/a/shots/${f}" "${WORK}/b/shots/${f}"
    RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${f} differs between two runs of the same script")
  endif()
endforeach()
message(STATUS "${n} files identical")
