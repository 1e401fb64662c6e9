# Linux i686, where long is 32 bits wide (Debian: g++-i686-linux-gnu); an x86_64 kernel runs it.
set(SORTLAB_TARGET_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
