# Two-tone and rainbow dyes: the demo dyes tips, a rainbow and a plain dye over a two-tone
# strand; the dumps show the roots and the rainbow, the next start the kept tip colours.
#   SALON, ASSETS, WORK, DEMO, KEPT (scripts)
set(SCRIPTS "${DEMO}|${KEPT}")
include(${CMAKE_CURRENT_LIST_DIR}/../tools/run_sequence.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/strands.cmake)

set(d "${WORK}/shots")
# The strand's own colour of one dump line, RRGGBB.
function(strand_colour file name out)
  file(STRINGS "${file}" lines REGEX "\"name\":\"${name}\",.*\"layer\":9,")
  if(NOT lines MATCHES "\"color\":\"([0-9A-F]+)\"")
    message(FATAL_ERROR "${file}: no colour of ${name}")
  endif()
  string(SUBSTRING "${CMAKE_MATCH_1}" 0 6 c)
  set(${out} "${c}" PARENT_SCOPE)
endfunction()

# Two-tone keeps the root colour: only the tip takes the blue.
strand_colour(${d}/dyes_01_twotone.json CatStrand07 root)
if(NOT root STREQUAL "F5C242")
  message(FATAL_ERROR "two-tone changed the root colour of CatStrand07 to ${root}")
endif()
# The rainbow gives the fringe strands different palette colours.
set(seen)
foreach(n 09 10 11 12 13 14 15 16)
  strand_lines(${d}/dyes_03_rainbow.json "All_CatHairs" all)
  string(FIND "${all}" "\"name\":\"CatStrand${n}\"" at)
  if(at LESS 0)
    continue()
  endif()
  strand_colour(${d}/dyes_03_rainbow.json CatStrand${n} c)
  list(APPEND seen ${c})
endforeach()
list(REMOVE_DUPLICATES seen)
list(LENGTH seen kinds)
if(kinds LESS 3)
  message(FATAL_ERROR "the rainbow gave the fringe only ${kinds} colours: ${seen}")
endif()
