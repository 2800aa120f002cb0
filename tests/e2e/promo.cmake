# The promotion against a loopback HTTP server the test starts itself: first download, a newer
# descriptor replacing the cache, an older one not, a broken GIF skipped with its error line.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME e2e.promo.loopback
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/promo/loopback.py --salon $<TARGET_FILE:salon>
    --assets ${CMAKE_BINARY_DIR}/assets --work ${CMAKE_BINARY_DIR}/e2e-work/promo
    --art ${CMAKE_SOURCE_DIR}/assets/art/promo)
set_tests_properties(e2e.promo.loopback PROPERTIES TIMEOUT 900 LABELS e2e)
