# Writes a pkg-config file for a library of the cross prefix (cmake -P):
#   -D FILE=.../name.pc -D NAME=name -D VERSION=1.2.3 -D LIBS=a,b
#   [-D REQUIRES=sdl2] [-D INCLUDE_SUBDIR=SDL2]
get_filename_component(libdir ${FILE} DIRECTORY)
get_filename_component(prefix ${libdir}/../.. ABSOLUTE)
string(REPLACE "," ";" LIBS "${LIBS}")
list(TRANSFORM LIBS PREPEND -l)
list(JOIN LIBS " " LIBS)
# A Debian version, 1:1.2.13.dfsg-1, as its upstream number, 1.2.13.
string(REGEX REPLACE "^[0-9]+:" "" VERSION "${VERSION}")
string(REGEX MATCH "^[0-9.]*[0-9]" VERSION "${VERSION}")
set(requires)
if(REQUIRES)
  set(requires "Requires: ${REQUIRES}\n")
endif()
file(WRITE ${FILE} "prefix=${prefix}
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: ${NAME}
Description: ${NAME}, cross-built for Ostravik
Version: ${VERSION}
${requires}Libs: -L\${libdir} ${LIBS}
Cflags: -I\${includedir}${INCLUDE_SUBDIR}
")
