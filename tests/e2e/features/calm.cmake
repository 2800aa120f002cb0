# The parents' corner: the demo sets every choice through the grown-ups' check and checks the
# stored keys; the second start checks they are kept and read at the menu's start.
#   SALON, ASSETS, WORK, DEMO, KEPT (scripts)
set(SCRIPTS "${DEMO}|${KEPT}")
include(${CMAKE_CURRENT_LIST_DIR}/../tools/run_sequence.cmake)
