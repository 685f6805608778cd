# Cross-builds for 64-bit Windows with Debian's mingw-w64. The -posix compilers:
# the default (win32) thread model has no std::thread.
#
# The libraries come from cmake/cross (built once into a cache folder), or
# from the folder that OSTRAVIK_CROSS_PREFIX (a cache variable or the
# environment) names; pkg-config and the find_* commands look there and in
# the compiler's own folder only.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OSTRAVIK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OSTRAVIK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OSTRAVIK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OSTRAVIK_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${OSTRAVIK_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${OSTRAVIK_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT OSTRAVIK_CROSS_PREFIX AND DEFINED ENV{OSTRAVIK_CROSS_PREFIX})
  set(OSTRAVIK_CROSS_PREFIX $ENV{OSTRAVIK_CROSS_PREFIX})
endif()
if(NOT OSTRAVIK_CROSS_PREFIX)
  set(OSTRAVIK_CROSS_TARGET win64)
  set(OSTRAVIK_CROSS_TOOLCHAIN ${CMAKE_CURRENT_LIST_FILE})
  set(OSTRAVIK_CROSS_TOOLS gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev nasm)
  # The tests' framework, built for Windows too.
  set(OSTRAVIK_CROSS_PACKAGES googletest)
  include(${CMAKE_CURRENT_LIST_DIR}/cross/Libraries.cmake)
endif()
# try_compile projects read this file again; hand them the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES OSTRAVIK_CROSS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${OSTRAVIK_MINGW_TRIPLE} ${OSTRAVIK_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(OSTRAVIK_CROSS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${OSTRAVIK_CROSS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  # Tests and generators built for Windows run under Wine.
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run ${OSTRAVIK_CROSS_PREFIX} ${CMAKE_BINARY_DIR}/wine)
endif()
