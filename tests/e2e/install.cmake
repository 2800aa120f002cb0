# The installed game: a prefix install and the Debian package each play the demo from elsewhere.
if(TARGET salon)
  foreach(mode prefix deb)
    add_test(NAME e2e.install.${mode}
      COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_BINARY_DIR}/e2e-work/install-${mode}
        -DMODE=${mode} -P ${CMAKE_CURRENT_LIST_DIR}/tools/run_installed.cmake)
    set_tests_properties(e2e.install.${mode} PROPERTIES TIMEOUT 900 LABELS e2e)
  endforeach()
endif()
# Without an NDK the phone preset stops at once and says why.
add_test(NAME e2e.android_preset_without_ndk
  COMMAND ${CMAKE_COMMAND} -E env --unset=ANDROID_NDK_HOME --unset=ANDROID_NDK_ROOT
    ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${CMAKE_BINARY_DIR}/e2e-work/android -DWS_ANDROID=ON)
set_tests_properties(e2e.android_preset_without_ndk PROPERTIES TIMEOUT 900 LABELS e2e
  PASS_REGULAR_EXPRESSION "No Android NDK here")
ws_e2e_program(version 0 "^salon \\(Whisker Salon\\) [0-9]+\\.[0-9]+" "--version")
