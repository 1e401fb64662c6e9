# Linux on another processor by Debian's cross compiler (g++-ARCH-linux-gnu), linked statically so
# that an emulator runs it without the target's libraries. Included by the file of each target,
# which sets SORTLAB_TARGET_ARCH and, where the machine cannot run the target natively,
# SORTLAB_TARGET_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${SORTLAB_TARGET_ARCH})
set(CMAKE_C_COMPILER ${SORTLAB_TARGET_ARCH}-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER ${SORTLAB_TARGET_ARCH}-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${SORTLAB_TARGET_ARCH}-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
if(SORTLAB_TARGET_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SORTLAB_TARGET_EMULATOR})
endif()
