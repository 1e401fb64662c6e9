# Linux s390x, big-endian (Debian: g++-s390x-linux-gnu), run under qemu-user (Debian: qemu-user).
set(SORTLAB_TARGET_ARCH s390x)
set(SORTLAB_TARGET_EMULATOR qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
