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
# CPACK_PACKAGE_DESCRIPTION_SUMMARY would go in front of both.
set(synopsis "three-minute action game: run, swim, fight and cheer")
set(about_the_game
  "Ostravik is a small single-player 2D action game for a game controller or the\n\
keyboard. The hero runs by hammering a button, swims across the sea by\n\
entering commands, fights a band of bandits and passes four small controller\n\
tasks, all on one countdown of three minutes.")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME ostravik)
set(CPACK_DEBIAN_GAME_DESCRIPTION
  "${synopsis}\n${about_the_game} The best play-through\nis kept as a replay.")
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
