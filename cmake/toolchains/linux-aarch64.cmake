# Linux aarch64 (Debian: g++-aarch64-linux-gnu), run under qemu-user (Debian: qemu-user).
set(SORTLAB_TARGET_ARCH aarch64)
set(SORTLAB_TARGET_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
