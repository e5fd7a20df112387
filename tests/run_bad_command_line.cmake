# Runs the executable with a bad command line (ARGS, a |-separated list) and checks that it
# exits 2 with the message and the usage on standard error.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${WRECKYARD} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 2)
  message(FATAL_ERROR "exit status ${status}, expected 2")
endif()
foreach(text "wreckyard: ${MESSAGE}" "usage: wreckyard")
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "standard error does not contain '${text}'")
  endif()
endforeach()
