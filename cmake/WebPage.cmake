# The page: salon.js/.wasm/.worker.js, the assets packed into salon.data (fetched with a progress
# bar), and the page itself, all in the build folder so it can be served as it is.
add_executable(salon ${WS_WEB_APP_SOURCES})
target_link_libraries(salon PRIVATE ws_game)
add_dependencies(salon ws_assets)
set(WS_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/src/app/web/index.html ${CMAKE_SOURCE_DIR}/src/app/web/page.js)
# Workers are started ahead: a page cannot start one while its own thread waits (a scripted run
# plays straight through), so the pool covers every thread the game keeps at once.
target_link_options(salon PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sMAXIMUM_MEMORY=2147483648
  -sPTHREAD_POOL_SIZE=16 -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','HEAPF32']"
  # The socket library's helpers need these two kept (this Emscripten drops them otherwise).
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_ntohs','_htons']"
  --preload-file ${WS_ASSET_OUT}@/assets)
# The packed assets are made at link time: relink when any of them changes.
set_property(TARGET salon APPEND PROPERTY LINK_DEPENDS ${WS_PNGS} ${WS_COPIED} ${WS_FONT_OUT} ${WS_GEN_STAMPS})
set(WS_PAGE_OUT)
foreach(f ${WS_PAGE_SOURCES})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${CMAKE_BINARY_DIR}/${name}
    DEPENDS ${f} VERBATIM)
  list(APPEND WS_PAGE_OUT ${CMAKE_BINARY_DIR}/${name})
endforeach()
add_custom_target(ws_page ALL DEPENDS ${WS_PAGE_OUT})

# The salon frame benchmark's page (bench/web/bench-web.js builds and runs it).
add_executable(bench_salon_web EXCLUDE_FROM_ALL bench/web/bench_salon_web.cpp)
target_link_libraries(bench_salon_web PRIVATE ws_game)
target_include_directories(bench_salon_web PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(bench_salon_web ws_assets)
target_link_options(bench_salon_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sMAXIMUM_MEMORY=2147483648 -sPTHREAD_POOL_SIZE=16
  "-sEXPORTED_FUNCTIONS=['_main','_ntohs','_htons']" -sFETCH=1 -lidbfs.js
  --preload-file ${WS_ASSET_OUT}@/assets)
add_custom_command(TARGET bench_salon_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/bench/web/bench.html ${CMAKE_BINARY_DIR}/bench.html
  VERBATIM)
