# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers (the POSIX-threads variant,
# whose C++ library has std::thread). Used for Velkorin's Windows build and for the Windows builds
# of its dependencies made from Debian's source packages (scripts/windows.sh). Programs the build
# runs (the tests' discovery) run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Headers and libraries come from the cross toolchain's own tree, programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VELKORIN_WINE wine)
if(VELKORIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELKORIN_WINE})
endif()
