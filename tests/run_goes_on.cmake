# Runs the executable with ARGS in an environment with ENV (both |-separated lists; ENV of
# NAME=VALUE) and checks that it exits STATUS and that its output holds each of TEXTS
# (|-separated): the game tells what is missing and goes on where it can.
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" env "${ENV}")
string(REPLACE "|" ";" texts "${TEXTS}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${WRECKYARD} ${args} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
foreach(text ${texts})
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output does not contain '${text}'")
  endif()
endforeach()
