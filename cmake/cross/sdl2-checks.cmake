# SDL2's configuration compiles (and under emscripten links) ~160 probes of
# the compiler and its C library. sdl2-checks-TARGET.cmake holds the answers
# of one run, used only with the versions on its first line (as the
# configure scripts' answers are); with OSTRAVIK_SAVE_SDL2_CHECKS in the
# environment they are found and saved anew.
set(sdl2_checks ${CMAKE_CURRENT_SOURCE_DIR}/sdl2-checks-${answers_target}.cmake)
if(EXISTS ${sdl2_checks} AND NOT DEFINED ENV{OSTRAVIK_SAVE_SDL2_CHECKS})
  file(STRINGS ${sdl2_checks} saved_for LIMIT_COUNT 1)
  if(saved_for STREQUAL answers_for)
    list(APPEND sdl2_options -C${sdl2_checks})
  endif()
endif()

function(sdl2_checks_step package)
  if(DEFINED ENV{OSTRAVIK_SAVE_SDL2_CHECKS})
    ExternalProject_Add_Step(${package} save-checks DEPENDEES configure
      COMMAND ${CMAKE_COMMAND} -D CACHE=<BINARY_DIR>/CMakeCache.txt -D CHECKS=${sdl2_checks}
        -D FIRST_LINE=${answers_for} -P ${CMAKE_CURRENT_SOURCE_DIR}/save-sdl2-checks.cmake)
  endif()
endfunction()
