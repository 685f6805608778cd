# Saves the answers of SDL2's configuration probes from its CMakeCache.txt
# (cmake -P; -D CACHE= -D CHECKS= -D FIRST_LINE=), under FIRST_LINE, which
# names the compiler versions they hold for.
file(STRINGS ${CACHE} answers REGEX "^(HAVE_[A-Za-z0-9_]*|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=")
list(TRANSFORM answers REPLACE "^([^:]*):INTERNAL=(.*)$" "set(\\1 \"\\2\" CACHE INTERNAL \"\")")
list(JOIN answers "\n" answers)
file(WRITE ${CHECKS} "${FIRST_LINE}
# What SDL2's configuration finds out about the compiler and its C library,
# saved from one run so that the next need not compile and link ~160 probes
# again. Used only with the versions on the first line; written anew when
# OSTRAVIK_SAVE_SDL2_CHECKS is set in the environment of the libraries' build.
${answers}
")
