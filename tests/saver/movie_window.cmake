# test_movie_window: the movie window's pieces, and the window itself in
# process under Wine against the recording Flash double, over archives the
# tests write. The launch tests start the fake browser as their program.
if(NOT WIN32)
    return()
endif()
zv_add_test(test_movie_window
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/movie_bag_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/movie_interactive_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/movie_monitors_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/movie_preview_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/movie_rules_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/movie_window_fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/movie_window_test.cpp
        ${PROJECT_SOURCE_DIR}/resources/close_saver.rc
    LIBS zv_movie
)
add_dependencies(test_movie_window fake_browser)
target_compile_definitions(test_movie_window PRIVATE ZV_FAKE_PROGRAM="Z:$<TARGET_FILE:fake_browser>")
