# Runs TOOL with ARGS (|-separated) and fails when it exits non-zero or warns; skips where
# TOOL is missing.
find_program(tool ${TOOL})
if(NOT tool)
  message("${TOOL} is not installed: skipped")
  return()
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${tool} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0 OR "${out}${err}" MATCHES "(^|[ :])(warning|error):")
  message(FATAL_ERROR "${TOOL} exited ${status}")
endif()
