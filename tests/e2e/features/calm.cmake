# The parents' corner: the demo sets every choice through the grown-ups' check and checks the
# stored keys; the second start checks they are kept and read at the menu's start.
#   SALON, ASSETS, WORK, DEMO, KEPT (scripts)
set(SCRIPTS "${DEMO}|${KEPT}")
include(${CMAKE_CURRENT_LIST_DIR}/../tools/run_sequence.cmake)

# The sliders' fills: full colour while sound is on, faded while the menu's switch mutes it.
function(fill_alpha file name out)
  file(STRINGS "${file}" lines REGEX "\"name\":\"${name}\",")
  if(NOT lines MATCHES "\"color\":\"[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]([0-9A-F][0-9A-F])\"")
    message(FATAL_ERROR "${file}: no colour of ${name}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
foreach(fill SoundBarFill MusicBarFill)
  fill_alpha(${WORK}/shots/calm_02_set.json ${fill} on)
  fill_alpha(${WORK}/shots/calm_02b_muted.json ${fill} muted)
  if(NOT on STREQUAL "FF" OR muted STREQUAL "FF")
    message(FATAL_ERROR "${fill}: alpha ${on} with sound on, ${muted} muted")
  endif()
endforeach()
