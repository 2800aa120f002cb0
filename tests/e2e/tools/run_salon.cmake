# Runs the program once and checks how it ended.
#   SALON       the program
#   WORK        a folder of this test's own; emptied first. @DATA@ and @SHOTS@ in ARGS become
#               fresh folders inside it.
#   ARGS        arguments, separated by "|"
#   EXPECT_RC   the exit status wanted
#   EXPECT_OUT  optional regular expression the output (stdout and stderr) must match
#   EXPECT_FILES optional "|"-separated files that must exist under @SHOTS@ afterwards
#   REJECT_OUT  optional regular expression the output must not match
#   FROM        optional working folder to start the program in (made fresh inside WORK)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/shots")
string(REPLACE "@DATA@" "${WORK}/data" args "${ARGS}")
string(REPLACE "@SHOTS@" "${WORK}/shots" args "${args}")
string(REPLACE "@WORK@" "${WORK}" args "${args}")
string(REPLACE "|" ";" args "${args}")
set(cwd "${CMAKE_CURRENT_BINARY_DIR}")
if(DEFINED FROM)
  set(cwd "${WORK}/${FROM}")
  file(MAKE_DIRECTORY "${cwd}")
endif()
execute_process(COMMAND "${SALON}" ${args} WORKING_DIRECTORY "${cwd}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 600)
if(NOT rc STREQUAL "${EXPECT_RC}")
  message(FATAL_ERROR "exit status ${rc}, wanted ${EXPECT_RC}; output:\n${out}")
endif()
if(DEFINED EXPECT_OUT AND NOT out MATCHES "${EXPECT_OUT}")
  message(FATAL_ERROR "output does not match \"${EXPECT_OUT}\":\n${out}")
endif()
if(DEFINED REJECT_OUT AND out MATCHES "${REJECT_OUT}")
  string(REGEX MATCH "[^\n]*(${REJECT_OUT})[^\n]*" line "${out}")
  message(FATAL_ERROR "output has \"${line}\"")
endif()
if(DEFINED EXPECT_FILES)
  string(REPLACE "|" ";" files "${EXPECT_FILES}")
  foreach(f ${files})
    if(NOT EXISTS "${WORK}/shots/${f}")
      message(FATAL_ERROR "missing ${f} in ${WORK}/shots; output:\n${out}")
    endif()
  endforeach()
endif()
