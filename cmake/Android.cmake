# The phone build: the "android" preset sets WS_ANDROID. It needs an Android NDK, found through
# ANDROID_NDK_HOME or ANDROID_NDK_ROOT, and SDL2's Android project (docs/android.md).
# Included before project(), so the toolchain is chosen before any compiler is.
if(NOT WS_ANDROID)
  return()
endif()
set(ws_ndk "$ENV{ANDROID_NDK_HOME}")
if(ws_ndk STREQUAL "")
  set(ws_ndk "$ENV{ANDROID_NDK_ROOT}")
endif()
if(ws_ndk STREQUAL "" OR NOT EXISTS "${ws_ndk}/build/cmake/android.toolchain.cmake")
  message(FATAL_ERROR
    "No Android NDK here: set ANDROID_NDK_HOME (or ANDROID_NDK_ROOT) to an installed NDK "
    "(one with build/cmake/android.toolchain.cmake) and configure again. "
    "docs/android.md says how the phone build is made.")
endif()
set(CMAKE_TOOLCHAIN_FILE "${ws_ndk}/build/cmake/android.toolchain.cmake" CACHE FILEPATH "" FORCE)
set(ANDROID_ABI "arm64-v8a" CACHE STRING "")
set(ANDROID_PLATFORM "android-24" CACHE STRING "")
set(ANDROID_STL "c++_shared" CACHE STRING "")
message(STATUS "Android NDK: ${ws_ndk} (${ANDROID_ABI}, ${ANDROID_PLATFORM})")
