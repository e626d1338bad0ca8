# What the cross builds share: Debian's cross compiler for TAMBRE_CROSS_TRIPLE and its multi-arch
# libraries, the tests run under TAMBRE_CROSS_EMULATOR (qemu-user). A toolchain file sets those two and
# CMAKE_SYSTEM_PROCESSOR, then includes this one.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TAMBRE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TAMBRE_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TAMBRE_CROSS_TRIPLE})
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAMBRE_CROSS_EMULATOR})
# pkg-config and find_* see the target's libraries and headers, never the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${TAMBRE_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH /usr/${TAMBRE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
