# Saves the answers of SDL2's configuration probes from its CMakeCache.txt
# (cmake -P; -D CACHE= -D CHECKS= -D EMSCRIPTEN_VERSION=), keeping the
# explanation at the top of CHECKS.
file(STRINGS ${CHECKS} explanation LIMIT_COUNT 5)
list(POP_FRONT explanation)
list(JOIN explanation "\n" explanation)
file(STRINGS ${CACHE} answers REGEX "^(HAVE_[A-Za-z0-9_]*|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=")
list(TRANSFORM answers REPLACE "^([^:]*):INTERNAL=(.*)$" "set(\\1 \"\\2\" CACHE INTERNAL \"\")")
list(JOIN answers "\n" answers)
file(WRITE ${CHECKS} "# emscripten ${EMSCRIPTEN_VERSION}\n${explanation}\n${answers}\n")
