# Runs one scenario script and checks its exit status (0, or what its "# expect exit N: TEXT"
# first line says) and, for a failing script, that the message names TEXT.
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(expected_status 0)
set(expected_message "")
if(first_line MATCHES "^# expect exit ([0-9]+): (.*)$")
  set(expected_status ${CMAKE_MATCH_1})
  set(expected_message ${CMAKE_MATCH_2})
endif()

execute_process(COMMAND ${WRECKYARD} --headless --script ${SCRIPT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL expected_status)
  message(FATAL_ERROR "exit status ${status}, expected ${expected_status}")
endif()
if(expected_message)
  string(FIND "${err}" "${expected_message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the message does not contain '${expected_message}'")
  endif()
endif()
