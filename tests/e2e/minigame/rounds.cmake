# Plays rounds.script and reads its dumps: the heart's fill after two misses, through the win,
# and empty after the loss; the bar at five spots and at six; after the loss no button under
# the result answers.
#   SALON, ASSETS, WORK, SEED, SCRIPT
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/shots")
execute_process(COMMAND "${SALON}" --headless --assets "${ASSETS}" --data-dir "${WORK}/data"
    --shots "${WORK}/shots" --seed "${SEED}" --script "${SCRIPT}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 600)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "exit status ${rc}; output:\n${out}")
endif()

# The dumped object at `path` (one a line), as JSON text in `out`.
function(dumped file path out)
  file(STRINGS "${WORK}/shots/${file}" lines REGEX "\"path\":\"${path}\"")
  list(LENGTH lines n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${file}: ${n} objects at ${path}")
  endif()
  string(REGEX REPLACE "^[ ,]+" "" obj "${lines}")
  string(REGEX REPLACE "[ ,]+$" "" obj "${obj}")
  set(${out} "${obj}" PARENT_SCOPE)
endfunction()

function(expect_fill file path want)
  dumped(${file} "${path}" obj)
  # As written (CMake's JSON reader would reprint the number).
  if(NOT obj MATCHES "\"fill\":(-?[0-9.]+)")
    message(FATAL_ERROR "${file}: ${path} has no fill")
  endif()
  set(fill "${CMAKE_MATCH_1}")
  if(NOT fill STREQUAL "${want}")
    message(FATAL_ERROR "${file}: ${path} fill ${fill}, wanted ${want}")
  endif()
endfunction()

expect_fill(minigame-two-misses.json Canvas/TopBar/Heart 0.3322)
expect_fill(minigame-two-misses.json Canvas/TopBar/Progress 0.0)
expect_fill(minigame-five.json Canvas/TopBar/Progress 0.83)
expect_fill(minigame-win.json Canvas/TopBar/Heart 0.3322)
expect_fill(minigame-win.json Canvas/TopBar/Progress 1.0)
expect_fill(minigame-loss.json Canvas/TopBar/Heart 0.0)

# After the loss: every spot and miss area of the dealt challenge, the back and hint buttons.
file(STRINGS "${WORK}/shots/minigame-loss.json" lines REGEX "\"interactable\":")
set(dead 0)
foreach(line IN LISTS lines)
  if(line MATCHES "\"path\":\"(Canvas/(Challenges|BottomBar)/[^\"]*)\".*\"activeInHierarchy\":true")
    set(path "${CMAKE_MATCH_1}")
    if(NOT line MATCHES "\"interactable\":false")
      message(FATAL_ERROR "minigame-loss.json: ${path} still answers after the loss")
    endif()
    math(EXPR dead "${dead} + 1")
  endif()
endforeach()
# Two pictures of a miss area and six spots, and the two buttons below them.
if(NOT dead EQUAL 16)
  message(FATAL_ERROR "minigame-loss.json: ${dead} live buttons checked, wanted 16")
endif()
