# test_saver_window: the base window's message table, its closing with the
# password check (fake PASSWORD.CPL placed in the prefix's system folder) and
# the scrolling error line, and the covers of the other monitors (faked
# monitor lists), in process under Wine.
if(NOT WIN32)
    return()
endif()
zv_add_test(test_saver_window
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/desktop_test_support.cpp
        ${CMAKE_CURRENT_LIST_DIR}/error_line_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/monitor_covers_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/saver_window_test.cpp
    LIBS zv_saver_window
)
add_dependencies(test_saver_window fake_password_cpl)
target_compile_definitions(test_saver_window PRIVATE
    ZV_FAKE_PASSWORD_CPL="Z:$<TARGET_FILE:fake_password_cpl>")
# The cursor and the screen-saver-running flag are shared by the whole
# display: no other window test may move them meanwhile.
set_tests_properties(test_saver_window PROPERTIES RUN_SERIAL TRUE)
