# How the game links for the browser (included when building with emscripten).
#
# The frame loop is the same loop as everywhere: with Asyncify, the kit's
# wait between two frames gives the browser its turn and the loop carries on
# where it was, so nothing on the way from main to the loop has to be taken
# apart into callbacks.

# Names beginning with `$` are JavaScript library functions; CMake would take
# them for variables, so they reach emcc in a response file. SDL's Web Audio
# needs both to resume the audio context once the player has clicked.
set(web_library_functions ${CMAKE_CURRENT_BINARY_DIR}/web-library-functions.rsp)
file(WRITE ${web_library_functions}
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")

target_link_options(ostravik PRIVATE
  -sASYNCIFY=1
  # Room for every frame between main and the wait, saved while the page runs.
  -sASYNCIFY_STACK_SIZE=131072
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  # The heap grows by what it needs and a little more, not by a fifth of
  # itself: a page's memory is what the player's browser pays for.
  -sMEMORY_GROWTH_LINEAR_STEP=4194304
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=1
  -sEXPORTED_RUNTIME_METHODS=[FS,ENV]
  # The page's on-screen controller (packaging/web/touch.js) calls the kit.
  -sEXPORTED_FUNCTIONS=[_main,_ostravik_touch]
  -lidbfs.js
  "@${web_library_functions}")
set_target_properties(ostravik PROPERTIES SUFFIX .js)
