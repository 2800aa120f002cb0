# Plays the verdict script and checks its dumps: the buttons back to the animals show the cat
# that was played.  SALON, ASSETS, WORK, DIR
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/shots")
execute_process(COMMAND "${SALON}" --headless --assets "${ASSETS}" --data-dir "${WORK}/data"
    --shots "${WORK}/shots" --script "${DIR}/verdict.script"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 100)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "verdict.script: exit status ${rc}; output:\n${out}")
endif()
foreach(pair "verdict.json|CharBtn" "final.json|AnimalsBtn")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 dump)
  list(GET pair 1 name)
  file(STRINGS "${WORK}/shots/${dump}" lines REGEX "\"name\":\"${name}\"")
  if(NOT lines MATCHES "art/characters/icons/cat.png")
    message(FATAL_ERROR "${name} in ${dump} does not show the cat: ${lines}")
  endif()
endforeach()
