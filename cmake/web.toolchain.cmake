# The browser build: Debian's emscripten, finding first the libraries that
# `scripts/build-cross-deps web` built. Give their folder as OSTRAVIK_WEB_PREFIX.
#
#   cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/web.toolchain.cmake \
#         -DOSTRAVIK_WEB_PREFIX=/var/cache/ostravik-cross/web-...
#
# scripts/build-web does all of it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(OSTRAVIK_WEB_PREFIX "" CACHE PATH "Libraries built by scripts/build-cross-deps web")
# Checks in try_compile projects read the toolchain again and need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES OSTRAVIK_WEB_PREFIX)
if(OSTRAVIK_WEB_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${OSTRAVIK_WEB_PREFIX}")
  list(PREPEND CMAKE_PREFIX_PATH "${OSTRAVIK_WEB_PREFIX}")
  # Only the prefix's .pc files: a host library must never be found.
  set(ENV{PKG_CONFIG_LIBDIR} "${OSTRAVIK_WEB_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
# emscripten's own tools run on Node and find their modules in Debian's folder.
set(ENV{NODE_PATH} /usr/share/nodejs)
