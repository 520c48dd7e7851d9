# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX thread
# model, which std::thread needs). The libraries built for Windows are looked
# for under NUMCARD_DEPS_PREFIX only (scripts/package-windows builds them there,
# through scripts/lib/cross-deps.sh; CMakeLists.txt links them from there).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NUMCARD_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NUMCARD_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NUMCARD_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${NUMCARD_MINGW}-windres)

# try_compile projects see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NUMCARD_DEPS_PREFIX)
if(NOT NUMCARD_DEPS_PREFIX AND DEFINED ENV{NUMCARD_DEPS_PREFIX})
  set(NUMCARD_DEPS_PREFIX "$ENV{NUMCARD_DEPS_PREFIX}")
endif()

set(CMAKE_FIND_ROOT_PATH ${NUMCARD_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

