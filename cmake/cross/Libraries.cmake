# Finds a cross build's libraries in the cache, or builds them there first
# (cmake/cross/CMakeLists.txt), and sets OSTRAVIK_CROSS_PREFIX to their folder.
# A cross toolchain file includes this, having set
#   OSTRAVIK_CROSS_TARGET       win64 or web
#   OSTRAVIK_CROSS_TOOLCHAIN    its own path
#   OSTRAVIK_CROSS_TOOLS        the Debian packages of its compilers
#   OSTRAVIK_CROSS_PACKAGES     the source packages it needs beyond the common ones
#   OSTRAVIK_CROSS_ENVIRONMENT  NAME=VALUE settings the library builds run with
#
# The cache is /var/cache/ostravik-cross, or $OSTRAVIK_CROSS_CACHE: outside the
# work tree, so that a fresh clone finds it warm. Each folder's name holds a key
# of the source package versions, the compilers' versions, the toolchain file
# and the files of cmake/cross; a change to any of them builds a new folder.
set(cross_root ${CMAKE_CURRENT_LIST_DIR}/../..)
set(cross_packages zlib libpng1.6 libjpeg-turbo giflib freetype pixman mpg123
  libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf ${OSTRAVIK_CROSS_PACKAGES})

execute_process(COMMAND ${cross_root}/scripts/install-deps --${OSTRAVIK_CROSS_TARGET}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${cross_root}/scripts/fetch-cross-sources versions ${cross_packages}
  OUTPUT_VARIABLE cross_versions COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-query -W ${OSTRAVIK_CROSS_TOOLS}
  OUTPUT_VARIABLE cross_fingerprint COMMAND_ERROR_IS_FATAL ANY)
string(APPEND cross_fingerprint "${cross_versions}")
file(GLOB_RECURSE cross_files RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/*)
list(SORT cross_files)
foreach(file IN LISTS cross_files)
  file(SHA256 ${CMAKE_CURRENT_LIST_DIR}/${file} hash)
  string(APPEND cross_fingerprint "${file} ${hash}\n")
endforeach()
file(SHA256 ${OSTRAVIK_CROSS_TOOLCHAIN} hash)
string(APPEND cross_fingerprint "toolchain ${hash}\n")
string(SHA256 cross_key "${cross_fingerprint}")
string(SUBSTRING ${cross_key} 0 16 cross_key)

set(cross_cache /var/cache/ostravik-cross)
if(DEFINED ENV{OSTRAVIK_CROSS_CACHE})
  set(cross_cache $ENV{OSTRAVIK_CROSS_CACHE})
endif()
set(OSTRAVIK_CROSS_PREFIX ${cross_cache}/${OSTRAVIK_CROSS_TARGET}-libraries-${cross_key})

if(NOT EXISTS ${OSTRAVIK_CROSS_PREFIX}/.complete)
  # Two builds configured at once build the libraries once.
  file(MAKE_DIRECTORY ${cross_cache})
  file(LOCK ${OSTRAVIK_CROSS_PREFIX}.lock TIMEOUT 7200)
  if(NOT EXISTS ${OSTRAVIK_CROSS_PREFIX}/.complete)
    message(STATUS "Building the ${OSTRAVIK_CROSS_TARGET} libraries into ${OSTRAVIK_CROSS_PREFIX} "
      "(once; logs in ${CMAKE_BINARY_DIR}/cross-libraries)")
    set(cross_work ${CMAKE_BINARY_DIR}/cross-libraries)
    file(REMOVE_RECURSE ${cross_work} ${OSTRAVIK_CROSS_PREFIX})
    file(WRITE ${cross_work}/sources/versions.txt "${cross_versions}")
    set(cross_env ${CMAKE_COMMAND} -E env ${OSTRAVIK_CROSS_ENVIRONMENT})
    execute_process(
      COMMAND ${cross_root}/scripts/fetch-cross-sources fetch ${cross_work}/sources ${cross_packages}
      COMMAND_ERROR_IS_FATAL ANY)
    # Built where they stay, since the libraries' pkg-config and CMake files
    # name their folder; only .complete makes a folder count as built.
    execute_process(
      COMMAND ${cross_env} ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${cross_work}/build
        -G Ninja -DCMAKE_TOOLCHAIN_FILE=${OSTRAVIK_CROSS_TOOLCHAIN}
        -DOSTRAVIK_CROSS_PREFIX=${OSTRAVIK_CROSS_PREFIX}
        -DOSTRAVIK_CROSS_SOURCES=${cross_work}/sources
      COMMAND_ERROR_IS_FATAL ANY)
    # Two libraries at once: most of the time goes to configure scripts, which
    # run one check after another on one core.
    set(cross_jobs 2)
    if(DEFINED ENV{OSTRAVIK_JOBS})
      set(cross_jobs $ENV{OSTRAVIK_JOBS})
    endif()
    execute_process(COMMAND ${cross_env} ${CMAKE_COMMAND} --build ${cross_work}/build -j ${cross_jobs}
      COMMAND_ERROR_IS_FATAL ANY)
    file(TOUCH ${OSTRAVIK_CROSS_PREFIX}/.complete)
    file(REMOVE_RECURSE ${cross_work})
  endif()
  file(LOCK ${OSTRAVIK_CROSS_PREFIX}.lock RELEASE)
endif()
