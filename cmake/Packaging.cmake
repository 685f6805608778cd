# `cpack -G DEB` in the build folder makes the two Debian packages of what
# `cmake --install` puts under /usr, split as Debian splits its games:
#   ostravik       (component game) the program, its desktop files and manual
#   ostravik-data  (component data) the asset pack, the same on every machine
# The program depends on the pack of exactly its own version.
set(CPACK_PACKAGE_NAME ostravik)
set(CPACK_PACKAGE_VENDOR "The Ostravik developers")
set(CPACK_PACKAGE_CONTACT "The Ostravik developers <ostravik@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)

# Each package's description starts with its own synopsis line; a package-wide
# CPACK_PACKAGE_DESCRIPTION_SUMMARY would go in front of both. Both take the
# synopsis and the paragraph on the game from docs/facts.
execute_process(
  COMMAND /usr/bin/python3 -B ${OSTRAVIK_FACTS_GENERATOR} debian-description -
  OUTPUT_VARIABLE description OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OSTRAVIK_FACTS})
string(FIND "${description}" "\n" end_of_synopsis)
string(SUBSTRING "${description}" 0 ${end_of_synopsis} synopsis)
math(EXPR start_of_about "${end_of_synopsis} + 1")
string(SUBSTRING "${description}" ${start_of_about} -1 about_the_game)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME ostravik)
set(CPACK_DEBIAN_GAME_DESCRIPTION "${synopsis}\n${about_the_game}")
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
# The kit draws its text with this font, found by its Debian path.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
  "fonts-ipafont-gothic, ostravik-data (= ${CPACK_PACKAGE_VERSION})")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME ostravik-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION
  "${synopsis} (data files)\n${about_the_game}\n.\n\
This package holds the game's pictures and music.")
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)

set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_staging.cmake)
include(CPack)
