# What a player reads of the options, the keys and the game itself is written
# once, in docs/facts, and made into the program's option table and --help,
# its default keys, the manual page, the Windows README.txt, the page's keys
# panel and the desktop files by one generator, run on the build machine.
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(OSTRAVIK_FACTS_DIR ${root}/docs/facts)
set(OSTRAVIK_FACTS_GENERATOR ${OSTRAVIK_FACTS_DIR}/generator/generate.py)
file(GLOB OSTRAVIK_FACTS CONFIGURE_DEPENDS
  ${OSTRAVIK_FACTS_DIR}/*.tsv ${OSTRAVIK_FACTS_DIR}/*.txt ${OSTRAVIK_FACTS_DIR}/generator/*.py)
list(APPEND OSTRAVIK_FACTS ${root}/src/platform/kit_options.h)

# The system whose words the program's own text uses (its folders, its signals).
if(WIN32)
  set(OSTRAVIK_FACTS_SYSTEM windows)
elseif(EMSCRIPTEN)
  set(OSTRAVIK_FACTS_SYSTEM web)
else()
  set(OSTRAVIK_FACTS_SYSTEM linux)
endif()

# ostravik_facts(OUTPUT file KIND kind [SYSTEM system] [TEMPLATE file]): a rule
# that writes file, of the generator's kind, from the facts.
function(ostravik_facts)
  cmake_parse_arguments(PARSE_ARGV 0 facts "" "OUTPUT;KIND;SYSTEM;TEMPLATE" "")
  add_custom_command(
    OUTPUT ${facts_OUTPUT}
    COMMAND /usr/bin/python3 -B ${OSTRAVIK_FACTS_GENERATOR} ${facts_KIND} ${facts_SYSTEM}
            ${facts_TEMPLATE} ${facts_OUTPUT}
    DEPENDS ${OSTRAVIK_FACTS} ${facts_TEMPLATE}
    COMMENT "Writing ${facts_OUTPUT} from docs/facts"
    VERBATIM)
endfunction()
