# The browser build: the same game over the web backend (the web/ folders beside the SDL code),
# compiled by Emscripten with threads (the page is served cross-origin isolated).
add_compile_options(-pthread)
add_link_options(-pthread)
# Its libc++ has coroutines only under std::experimental (platform/core/Coroutine.h), which
# clang 14 warns about on every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The service layer's guards catch what a failing operation throws.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)
# A coroutine that hands over to another (symmetric transfer) needs wasm tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# Header-only Debian libraries, seen through a folder of their own: the rest of the host's
# /usr/include must stay out of a wasm build.
set(WS_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${WS_WEB_INCLUDE})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
  endif()
  if(NOT EXISTS ${WS_WEB_INCLUDE}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${WS_WEB_INCLUDE}/${dir} SYMBOLIC)
  endif()
endforeach()

include(cmake/Assets.cmake)

# Files that speak to SDL, SQLite, libcurl, giflib or zlib (besides the sdl/, sqlite/,
# curl/ and posix/ folders); their web/ counterparts stand in.
set(WS_DESKTOP_ONLY
  render/PngEncoder.cpp
  services/HttpCurl.cpp services/RemoteSettingsFetch.cpp services/GifDecoder.cpp
  storage/PreferencesOpen.cpp
  ui/FontCache.cpp)
file(GLOB_RECURSE WS_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER WS_PLATFORM_SOURCES EXCLUDE REGEX "src/platform/.*/(sdl|sqlite|curl|posix)/")
foreach(f ${WS_DESKTOP_ONLY})
  list(REMOVE_ITEM WS_PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/${f})
endforeach()
add_library(ws_platform STATIC ${WS_PLATFORM_SOURCES})
target_include_directories(ws_platform PUBLIC src)
target_include_directories(ws_platform SYSTEM PUBLIC ${WS_WEB_INCLUDE})

file(GLOB_RECURSE WS_GAME_SOURCES CONFIGURE_DEPENDS
  src/game/*.cpp src/services/*.cpp src/ui/*.cpp src/scenes/*.cpp)
file(GLOB WS_APP_LIB_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER WS_APP_LIB_SOURCES EXCLUDE REGEX ".*/(main|Program)\\.cpp$")
add_library(ws_game STATIC ${WS_GAME_SOURCES} ${WS_APP_LIB_SOURCES})
target_compile_definitions(ws_game PUBLIC WS_VERSION="${PROJECT_VERSION}")
target_link_libraries(ws_game PUBLIC ws_platform)

file(GLOB WS_WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)
if(WS_WEB_APP_SOURCES)
  include(cmake/WebPage.cmake)
endif()
