# Folders depend downwards only: frame -> scenes -> common -> the kit's interface.
# Run as `cmake -DSOURCE_DIR=<src> -P check_includes.cmake`; it names every include
# that reaches upwards and fails if there is one.
#
# For each folder, the project headers its files may include (regular expressions
# on the quoted path).
set(allowed_common "^(common/|platform/kit\\.h$)")
set(allowed_scenes "^(scenes/|common/|platform/kit\\.h$)")
set(allowed_platform "^platform/")

set(violations "")
foreach(folder common scenes platform)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    message(FATAL_ERROR "no sources under ${SOURCE_DIR}/${folder}")
  endif()
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
      if(NOT header MATCHES "${allowed_${folder}}")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        string(APPEND violations "  ${shown} includes \"${header}\"\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "includes that reach upwards:\n${violations}")
endif()
