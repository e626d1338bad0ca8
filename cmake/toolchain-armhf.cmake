# Cross build for armhf Linux (dpkg --add-architecture armhf; the :armhf -dev packages of
# scripts/packages.txt). The tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(TAMBRE_CROSS_TRIPLE arm-linux-gnueabihf)
set(TAMBRE_CROSS_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
