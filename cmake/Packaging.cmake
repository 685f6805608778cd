# `cpack -G DEB` in the build folder makes a Debian package of what
# `cmake --install` puts under /usr.
set(CPACK_PACKAGE_NAME ostravik)
set(CPACK_PACKAGE_VENDOR "The Ostravik developers")
set(CPACK_PACKAGE_CONTACT "Ostravik developers <ostravik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-minute action game: run, swim, fight and cheer")
set(CPACK_PACKAGE_DESCRIPTION
  "Ostravik is a small single-player 2D action game for a game controller or the\n\
keyboard. The hero runs by hammering a button, swims across the sea by\n\
entering commands, fights a band of bandits and passes four small controller\n\
tasks, all on one countdown of three minutes. The best play-through is kept\n\
as a replay.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The kit draws its text with this font, found by its Debian path.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_games_folder.cmake)
include(CPack)
