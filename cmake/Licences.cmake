# The licence texts of what a cross build carries (scripts/collect-licences),
# gathered into FOLDER when the libraries are built anew (a new prefix) or
# the list changes. The Windows zip and the site ship the same set.
function(ostravik_licence_texts folder)
  add_custom_command(
    OUTPUT ${folder}/versions.txt
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/collect-licences ${folder}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/collect-licences
            ${PROJECT_SOURCE_DIR}/docs/facts/licences.tsv ${OSTRAVIK_CROSS_PREFIX}/.complete
    COMMENT "Gathering the licence texts"
    VERBATIM)
endfunction()
