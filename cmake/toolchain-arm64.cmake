# Cross build for arm64 Linux (dpkg --add-architecture arm64; the :arm64 -dev packages of
# scripts/packages.txt). The tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TAMBRE_CROSS_TRIPLE aarch64-linux-gnu)
set(TAMBRE_CROSS_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
