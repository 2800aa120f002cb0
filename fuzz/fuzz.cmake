# Fuzz harnesses: fuzz/<name>_fuzz.cpp, each one LLVMFuzzerTestOneInput over one reader of outside
# input, with its seed and found inputs in fuzz/corpus/<name>/.
#  - WS_FUZZ=ON (clang, the "fuzz" preset): each harness is a libFuzzer program; scripts/fuzz runs
#    them for a bounded time and keeps what they find in the corpus.
#  - otherwise, with the tests: each harness is also a replay program that feeds every stored
#    input once (no search), so a crash once found stays fixed in every build, sanitizers included.
file(GLOB WS_FUZZ_HARNESSES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(src ${WS_FUZZ_HARNESSES})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" corpus ${name})
  if(WS_FUZZ)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ws_game)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  elseif(WS_BUILD_TESTS)
    add_executable(${name}_replay ${src} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE ws_game)
    target_include_directories(${name}_replay PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    add_test(NAME fuzz.replay.${corpus} COMMAND ${name}_replay ${CMAKE_SOURCE_DIR}/fuzz/corpus/${corpus})
    set_tests_properties(fuzz.replay.${corpus} PROPERTIES TIMEOUT 300 LABELS fuzz
      ENVIRONMENT "WS_ASSETS=${CMAKE_BINARY_DIR}/assets")
  endif()
endforeach()
