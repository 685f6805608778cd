# Run by CPack between its staging install and the packages; each package is
# staged in a folder of its own, named after its component.
#
# Debian keeps a game's program in /usr/games (and its lintian insists), while
# a plain install keeps bin/, which is on the PATH under any prefix. The
# program finds its pack at ../share/ostravik/data from either.
#
# CPack's strip leaves the compilers' version notes in .comment and .note;
# Debian's packages go without them, as dh_strip does it.
find_program(strip_program strip REQUIRED)
file(GLOB programs
  "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/ostravik"
  "${CPACK_TEMPORARY_DIRECTORY}/*${CPACK_PACKAGING_INSTALL_PREFIX}/bin/ostravik")
if(NOT programs)
  message(FATAL_ERROR "no bin/ostravik staged in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(
    COMMAND ${strip_program} --remove-section=.comment --remove-section=.note ${program}
    COMMAND_ERROR_IS_FATAL ANY)
  get_filename_component(bin "${program}" DIRECTORY)
  get_filename_component(staged "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${staged}/games")
  file(RENAME "${program}" "${staged}/games/ostravik")
  file(GLOB left "${bin}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${bin}")
  endif()
endforeach()
