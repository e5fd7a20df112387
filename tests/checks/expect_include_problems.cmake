# Runs the include check on a small tree of known faults and compares what it reports, line for
# line, with the tree's expected.txt: the check must find each fault and nothing else.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE}/src -DTESTS_DIR=${TREE}/tests -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the include check passed a tree with faults:\n${out}${err}")
endif()
file(READ ${TREE}/expected.txt expected)
string(REGEX MATCHALL "(src|tests)/[^\n]+" found "${err}")
list(JOIN found "\n" found)
string(STRIP "${expected}" expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "the include check reported\n${found}\ninstead of\n${expected}")
endif()
