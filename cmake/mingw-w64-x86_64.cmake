# Cross-compiles for 64-bit Windows with Debian's mingw-w64, posix thread model (the one
# with std::thread and std::mutex). Use it with
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DQUORBEL_MINGW_PREFIX=<deps> ...
# where <deps> holds the libraries built for Windows (libjpeg-turbo, googletest) and the
# header-only ones; scripts/windows prepares it. /usr/include is never searched.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORBEL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORBEL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORBEL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORBEL_MINGW_TRIPLET}-windres)

set(QUORBEL_MINGW_PREFIX "" CACHE PATH "Prefix of the libraries built for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/${QUORBEL_MINGW_TRIPLET} ${QUORBEL_MINGW_PREFIX})
if(QUORBEL_MINGW_PREFIX)
  list(APPEND CMAKE_PREFIX_PATH ${QUORBEL_MINGW_PREFIX})
endif()
# Programs run on the build machine; headers, libraries and packages come from the roots.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
