# Uninstalls with UNINSTALL (the script `make uninstall` runs) from the MANIFEST the install
# wrote, and checks no file is left in PREFIX.
execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${MANIFEST} -P "${UNINSTALL}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the uninstall exited ${status}")
endif()
file(GLOB_RECURSE left "${PREFIX}/*")
if(left)
  message(FATAL_ERROR "the uninstall left ${left}")
endif()
