# test_desktop: the desktop integration, in process under Wine, with fakes of
# the password libraries and the web browser, and a probe program for the
# Windows-version branches. The framework's message loop serves the
# close-saver dialog's keys.
if(NOT WIN32)
    return()
endif()
zv_add_test(test_desktop
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/close_saver_dialog_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/desktop_test_support.cpp
        ${CMAKE_CURRENT_LIST_DIR}/password_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/preview_window_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/saver_desktop_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/web_page_test.cpp
        ${PROJECT_SOURCE_DIR}/resources/close_saver.rc
    LIBS zv_desktop zv_ui
)
add_dependencies(test_desktop fake_password_cpl fake_mpr_dll fake_browser desktop_probe)
# Wine reaches the build folder through drive Z:.
target_compile_definitions(test_desktop PRIVATE
    ZV_FAKE_PASSWORD_CPL="Z:$<TARGET_FILE:fake_password_cpl>"
    ZV_FAKE_MPR_DLL="Z:$<TARGET_FILE:fake_mpr_dll>"
    ZV_FAKE_BROWSER="Z:$<TARGET_FILE:fake_browser>"
    ZV_DESKTOP_PROBE="Z:$<TARGET_FILE:desktop_probe>"
)
