# Undo: the demo cuts, dyes and braids, then takes each stroke back; every undo must give back
# the strands of the dump before that stroke exactly. The next start, on the same data folder,
# must show the undone look as the kept one.
#   SALON, ASSETS, WORK, DEMO, KEPT (scripts)
set(SCRIPTS "${DEMO}|${KEPT}")
include(${CMAKE_CURRENT_LIST_DIR}/../tools/run_sequence.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/strands.cmake)

set(d "${WORK}/shots")
set(g "All_CatHairs")
# Each stroke changed something, so the checks below are not empty.
expect_strands(${d}/undo_a0.json ${d}/undo_a1.json ${g} differ)
expect_strands(${d}/undo_a1.json ${d}/undo_a2.json ${g} differ)
expect_strands(${d}/undo_a2.json ${d}/undo_a3.json ${g} differ)
expect_strands(${d}/undo_a2.json ${d}/undo_u2.json ${g} same)
expect_strands(${d}/undo_a1.json ${d}/undo_u1.json ${g} same)
expect_strands(${d}/undo_a0.json ${d}/undo_u0.json ${g} same)
# With nothing left the button is grey and a press changes nothing.
expect_strands(${d}/undo_a0.json ${d}/undo_u0b.json ${g} same)
expect_interactable(${d}/undo_a0.json UndoBtn false)
expect_interactable(${d}/undo_a3.json UndoBtn true)
expect_interactable(${d}/undo_u0.json UndoBtn false)
