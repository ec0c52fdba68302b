# mingw-w64-i686.cmake - CMake toolchain file for the 32-bit Windows module,
# cross-built on Debian with MinGW-w64 (tools/install-deps.sh --windows):
#
#   cmake -S . -B build-win32 -G Ninja --toolchain cmake/mingw-w64-i686.cmake
#
# The posix thread model (the win32 one has no std::mutex), and everything
# linked statically, so that the DLL and the test programs need no MinGW
# runtime DLL beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(AAP_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${AAP_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${AAP_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${AAP_MINGW_PREFIX}-windres)
set(CMAKE_AR ${AAP_MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${AAP_MINGW_PREFIX}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${AAP_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
set(CMAKE_STRIP ${AAP_MINGW_PREFIX}-strip CACHE FILEPATH "")
