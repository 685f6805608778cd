# Replaces an autotools package's config.sub and config.guess with the
# machine's own (autotools-dev), which know emscripten (cmake -P, -D SOURCE=).
foreach(script config.sub config.guess)
  file(GLOB_RECURSE found ${SOURCE}/${script})
  foreach(file IN LISTS found)
    file(COPY_FILE /usr/share/misc/${script} ${file})
  endforeach()
endforeach()
