# The kill test's writer child. Include after ws_tests is defined:
#   include(tests/platform/storage/storage.cmake OPTIONAL)
add_executable(ws_prefs_kill_writer ${CMAKE_CURRENT_LIST_DIR}/PrefsKillWriter.cpp)
target_compile_definitions(ws_prefs_kill_writer PRIVATE WS_PREFS_KILL_WRITER)
target_link_libraries(ws_prefs_kill_writer PRIVATE ws_platform)
if(TARGET ws_tests)
  add_dependencies(ws_tests ws_prefs_kill_writer)
  target_compile_definitions(ws_tests PRIVATE
    WS_PREFS_KILL_WRITER_PATH="$<TARGET_FILE:ws_prefs_kill_writer>")
endif()
