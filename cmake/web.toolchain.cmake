# The browser build: Debian's emscripten, finding first the libraries that
# cmake/cross builds once into a cache folder (or those in the folder that
# OSTRAVIK_CROSS_PREFIX names).
#
#   cmake --workflow --preset web
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emscripten's own tools run on Node and find their modules in Debian's folder.
set(ENV{NODE_PATH} /usr/share/nodejs)
# Its compiler drivers are Python scripts started through "python3" on the
# PATH, which may be a version manager's shim that costs seconds a call; the
# Python that Debian's emscripten is made for starts at once. Every configure
# check is such a call.
set(ENV{EMSDK_PYTHON} /usr/bin/python3)

if(NOT OSTRAVIK_CROSS_PREFIX)
  set(OSTRAVIK_CROSS_TARGET web)
  set(OSTRAVIK_CROSS_TOOLCHAIN ${CMAKE_CURRENT_LIST_FILE})
  set(OSTRAVIK_CROSS_TOOLS emscripten clang-14 lld-14 binaryen)
  set(OSTRAVIK_CROSS_PACKAGES)
  # Debian's emscripten cannot build its own ports (its cache is frozen),
  # so everything the game links is built by cmake/cross.
  set(OSTRAVIK_CROSS_ENVIRONMENT NODE_PATH=/usr/share/nodejs EM_FROZEN_CACHE=1
    EMSDK_PYTHON=/usr/bin/python3)
  include(${CMAKE_CURRENT_LIST_DIR}/cross/Libraries.cmake)
endif()
# Checks in try_compile projects read the toolchain again and need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES OSTRAVIK_CROSS_PREFIX)
list(PREPEND CMAKE_FIND_ROOT_PATH "${OSTRAVIK_CROSS_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${OSTRAVIK_CROSS_PREFIX}")
# Only the prefix's .pc files: a host library must never be found.
set(ENV{PKG_CONFIG_LIBDIR} "${OSTRAVIK_CROSS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
