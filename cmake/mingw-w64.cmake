# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (POSIX thread model, so that
# std::thread and std::mutex are available). Programs link the C++ runtime statically and run
# without MinGW's DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TACHLYN_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TACHLYN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TACHLYN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TACHLYN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TACHLYN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# GCC 12 reports impossible overlaps inside libstdc++'s std::string at -O3 (-Wrestrict, GCC bug
# 105329); the Release build would fail on them with warnings as errors.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
