# Hair ties: the demo gathers the left side and throws the tie away, coils the crown into a bun
# and ties a ponytail on the right; the dumps show which strands are held and that the ponytail
# swings, the next start the kept ties gathering again in the selection.
#   SALON, ASSETS, WORK, DEMO, KEPT (scripts)
set(SCRIPTS "${DEMO}|${KEPT}")
include(${CMAKE_CURRENT_LIST_DIR}/../tools/run_sequence.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/strands.cmake)

set(d "${WORK}/shots")
# How many of the cat's strands a tie holds in a dump.
function(held_strands file group out)
  strand_lines("${file}" "${group}" all)
  set(n 0)
  foreach(line IN LISTS all)
    if(line MATCHES "\"HairGather\"")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set(${out} ${n} PARENT_SCOPE)
endfunction()
# The world position of the object at `path` in a dump.
function(position_of file path out)
  file(STRINGS "${file}" lines REGEX "\"path\":\"${path}\",")
  if(NOT lines MATCHES "\"position\":\\[([^]]*)\\]")
    message(FATAL_ERROR "${file}: no ${path}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
function(expect_held file group least most)
  held_strands("${file}" "${group}" n)
  if(n LESS ${least} OR n GREATER ${most})
    message(FATAL_ERROR "${file}: ${n} strands held, expected ${least} to ${most}")
  endif()
endfunction()

set(g "All_CatHairs")
set(tie "Characters/Cat/Rig/Head/FaceObj/HairTie")
# The left tie holds a few strands; thrown away, it holds none and is gone.
expect_held(${d}/ties_02_left.json ${g} 3 12)
expect_held(${d}/ties_03_thrown.json ${g} 0 0)
file(STRINGS "${d}/ties_03_thrown.json" gone REGEX "\"path\":\"${tie}\",")
if(gone)
  message(FATAL_ERROR "the thrown-away tie is still there")
endif()
# The bun and the ponytail hold more together; the ponytail's end moves between two shots.
expect_held(${d}/ties_05_ponytail.json ${g} 6 40)
position_of(${d}/ties_05_ponytail.json "${tie}/Ponytail/Bone1/Bone2/Bone3/Bone4" a)
position_of(${d}/ties_06_swing.json "${tie}/Ponytail/Bone1/Bone2/Bone3/Bone4" b)
if(a STREQUAL b)
  message(FATAL_ERROR "the ponytail did not swing: ${a}")
endif()
# After the restart the selection's cat wears them again, holding hair.
expect_held(${d}/ties_10_kept.json "SelectionCharacters/Cat/Rig/Head/${g}" 6 40)
