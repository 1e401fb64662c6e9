# Prints the emulator that runs a build's programs, one word a line, as its toolchain file names it
# (CMAKE_CROSSCOMPILING_EMULATOR); nothing for a native build or a folder that is no build.
# Usage: cmake -DBUILD=BUILD_DIR -P .ci/emulator.cmake
if(EXISTS "${BUILD}/CMakeCache.txt")
  load_cache("${BUILD}" READ_WITH_PREFIX build_ CMAKE_TOOLCHAIN_FILE)
  if(build_CMAKE_TOOLCHAIN_FILE)
    include("${build_CMAKE_TOOLCHAIN_FILE}")
  endif()
endif()
foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${word}")
endforeach()
