# Run by CPack between its staging install and the package: Debian keeps a
# game's program in /usr/games (and its lintian insists), while a plain
# install keeps bin/, which is on the PATH under any prefix. The program
# finds its pack at ../share/ostravik/data from either.
set(staged "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/ostravik" "${staged}/games/ostravik")
file(GLOB left "${staged}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${staged}/bin")
endif()
