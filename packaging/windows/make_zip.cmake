cmake_minimum_required(VERSION 3.25)
# Stages the player's folder and packs it as the zip (cmake -P; the variables
# come from packaging/windows/CMakeLists.txt):
#
#   ostravik/ostravik.exe, the DLLs it loads, data/ (the asset pack),
#   font/ (IPAGothic with its licence), licences/ (what the site's
#   licences page links, and the compiler's runtime's),
#   LICENSE (the game's), README.txt
#
# The program and the DLLs go in stripped; their symbols stay in SYMBOLS,
# each named in its binary by a debug link, for reading crash reports.
string(REPLACE "|" ";" RUNTIME_FOLDERS "${RUNTIME_FOLDERS}")
set(root ${STAGE}/ostravik)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${root}/font ${root}/licences)

# Every DLL the program loads, found the way Windows would find it beside the
# program; what is not among ours is the system's own. (CMake's own search
# lowercases the names, which a Linux file system does not forgive.)
function(imported_dlls binary out)
  execute_process(COMMAND ${OBJDUMP} -p ${binary} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
  list(TRANSFORM lines REPLACE "DLL Name: " "")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()
set(dlls)
set(pending ${PROGRAM})
while(pending)
  list(POP_FRONT pending binary)
  imported_dlls(${binary} names)
  foreach(name IN LISTS names)
    foreach(folder ${LIBRARIES}/bin ${RUNTIME_FOLDERS})
      if(EXISTS ${folder}/${name} AND NOT ${folder}/${name} IN_LIST dlls)
        list(APPEND dlls ${folder}/${name})
        list(APPEND pending ${folder}/${name})
        break()
      endif()
    endforeach()
  endforeach()
endwhile()
if(NOT dlls)
  message(FATAL_ERROR "no DLLs found for ${PROGRAM} in ${LIBRARIES}/bin")
endif()
file(MAKE_DIRECTORY ${SYMBOLS})
foreach(binary IN LISTS PROGRAM dlls)
  get_filename_component(name ${binary} NAME)
  execute_process(
    COMMAND ${OBJCOPY} --only-keep-debug ${binary} ${SYMBOLS}/${name}.debug
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND ${OBJCOPY} --strip-all --add-gnu-debuglink=${SYMBOLS}/${name}.debug
      ${binary} ${root}/${name}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(COPY ${PACK}/gra ${PACK}/sound DESTINATION ${root}/data)
file(COPY ${FONT} DESTINATION ${root}/font)
file(COPY_FILE ${FONT_LICENCE} ${root}/font/IPAGothic-licence.txt)
file(COPY ${FONT_README} DESTINATION ${root}/font)
file(GLOB licence_texts ${LICENCES}/*)
file(COPY ${licence_texts} DESTINATION ${root}/licences)
foreach(dll IN LISTS dlls)
  # The compiler's runtime (GCC's libraries, mingw-w64's threads) keeps its
  # licence text in Debian's copyright files.
  get_filename_component(name ${dll} NAME)
  if(name MATCHES "^libstdc|^libgcc")
    set(runtime_licence /usr/share/doc/gcc-mingw-w64-base/copyright)
    if(EXISTS ${runtime_licence})
      file(COPY_FILE ${runtime_licence} ${root}/licences/gcc-runtime-copyright.txt)
    endif()
  elseif(name MATCHES "^libwinpthread")
    set(threads_licence /usr/share/doc/mingw-w64-common/copyright)
    if(EXISTS ${threads_licence})
      file(COPY_FILE ${threads_licence} ${root}/licences/mingw-w64-copyright.txt)
    endif()
  endif()
endforeach()
if(EXISTS ${SOURCE}/LICENSE)
  file(COPY_FILE ${SOURCE}/LICENSE ${root}/LICENSE.txt)
endif()
file(COPY_FILE ${README} ${root}/README.txt)

file(REMOVE ${ZIP})
file(GLOB_RECURSE staged RELATIVE ${STAGE} ${root}/*)
list(SORT staged)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip --mtime=2000-01-01 -- ${staged}
  WORKING_DIRECTORY ${STAGE}
  COMMAND_ERROR_IS_FATAL ANY)
