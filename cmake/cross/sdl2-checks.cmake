# SDL2's configuration compiles and links ~160 probes of the compiler and its
# C library, slowly under emscripten. sdl2-checks-web.cmake holds the answers
# of one run, used only with the emscripten version on its first line; with
# OSTRAVIK_SAVE_SDL2_CHECKS in the environment they are found and saved anew.
set(sdl2_checks ${CMAKE_CURRENT_SOURCE_DIR}/sdl2-checks-web.cmake)
execute_process(COMMAND dpkg-query -W -f=\${Version} emscripten
  OUTPUT_VARIABLE emscripten_version COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${sdl2_checks} saved_for LIMIT_COUNT 1)
if(NOT DEFINED ENV{OSTRAVIK_SAVE_SDL2_CHECKS} AND saved_for STREQUAL "# emscripten ${emscripten_version}")
  list(APPEND sdl2_options -C${sdl2_checks})
endif()

function(sdl2_checks_step package)
  if(DEFINED ENV{OSTRAVIK_SAVE_SDL2_CHECKS})
    ExternalProject_Add_Step(${package} save-checks DEPENDEES configure
      COMMAND ${CMAKE_COMMAND} -D CACHE=<BINARY_DIR>/CMakeCache.txt -D CHECKS=${sdl2_checks}
        -D EMSCRIPTEN_VERSION=${emscripten_version} -P ${CMAKE_CURRENT_SOURCE_DIR}/save-sdl2-checks.cmake)
  endif()
endfunction()
