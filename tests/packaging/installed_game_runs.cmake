# The installed WRECKYARD names its build and plays from where it is installed, run from a
# working folder of its own so nothing is found relative to the build: a headless run, and an
# offscreen frame drawn with its fonts.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
function(run_installed)
  execute_process(COMMAND "${WRECKYARD}" ${ARGN} WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("wreckyard ${ARGN}: exit ${status}\n${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "wreckyard ${ARGN} exited ${status}")
  endif()
  if(err MATCHES "cannot open the font")
    message(FATAL_ERROR "wreckyard ${ARGN} did not find its fonts")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run_installed(--version)
set(expected "wreckyard ${VERSION}")
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD OUTPUT_VARIABLE commit
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_status)
  if(git_status EQUAL 0)
    string(APPEND expected " (commit ${commit}")
  endif()
endif()
string(FIND "${out}" "${expected}" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "--version does not begin with '${expected}'")
endif()

run_installed(--headless --run-seconds 2 --data-dir "${WORK_DIR}/data")
if(NOT out MATCHES "frames")
  message(FATAL_ERROR "the headless run printed no summary")
endif()

run_installed(--screenshot "${WORK_DIR}/shot.png" --frames 2)
if(NOT EXISTS "${WORK_DIR}/shot.png")
  message(FATAL_ERROR "the offscreen frame was not written")
endif()
