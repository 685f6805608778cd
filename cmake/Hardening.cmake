# Optimised Linux builds take the hardening flags Debian builds its own packages
# with, asked of dpkg-buildflags at configure time: fortified string and memory
# functions, the stack protector, read-only relocations bound at start-up and a
# position-independent executable. The build type keeps choosing the
# optimisation and debug information, and no flag that touches floating point
# is taken, so -ffp-contract=off stays in force and a recording replays the same.
option(OSTRAVIK_HARDENING "Optimised Linux builds use dpkg-buildflags' hardening" ON)

# Reads one kind of flag (CPPFLAGS, CXXFLAGS, LDFLAGS) into a list, leaving out
# what the build type or the game's exact arithmetic decides, and the mapping
# of source paths: they stay absolute in the debug information, so a debugger
# finds the sources from any folder (the packages are stripped of them).
function(ostravik_debian_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${OSTRAVIK_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O|g)|math|^-ffp-contract|prefix-map")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(OSTRAVIK_HARDENING AND NOT OSTRAVIK_SANITIZE
   AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING)
  find_program(OSTRAVIK_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  ostravik_debian_flags(CPPFLAGS cpp_flags)
  ostravik_debian_flags(CXXFLAGS cxx_flags)
  ostravik_debian_flags(LDFLAGS ld_flags)
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  target_compile_options(ostravik_options INTERFACE
    "$<${optimised}:${cpp_flags};${cxx_flags}>")
  target_link_options(ostravik_options INTERFACE "$<${optimised}:${ld_flags}>")

  # Debian's compilers make position-independent executables by default; this
  # asks for them wherever the project is built.
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# Whether this build's program is hardened as a Debian package's must be: only
# then is a package made from it checked against Debian's rules.
set(OSTRAVIK_HARDENED OFF)
if(OSTRAVIK_HARDENING AND NOT OSTRAVIK_SANITIZE
   AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(OSTRAVIK_HARDENED ON)
endif()
