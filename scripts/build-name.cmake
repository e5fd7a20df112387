# Writes OUT, the C++ file that names the build: VERSION and, in a git checkout, the commit
# ("-dirty" when tracked files differ from it). It runs on every build and rewrites OUT only
# when the name changes, so an unchanged build recompiles nothing.
#   cmake -DSOURCE_DIR=<checkout> -DVERSION=<x.y.z> -DOUT=<file.cpp> [-DGIT=<git>] -P scripts/build-name.cmake
cmake_minimum_required(VERSION 3.25)

set(name "${VERSION}")
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(status EQUAL 0 AND commit)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changes ERROR_QUIET)
    if(changes)
      string(APPEND commit "-dirty")
    endif()
    string(APPEND name " (commit ${commit})")
  endif()
endif()

set(text "#include \"app/build_name.hpp\"\n\nnamespace wy::app {\n\nconst char* build_name() { return \"${name}\"; }\n\n}  // namespace wy::app\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
