# test_movie_window: the movie window's pieces and the window itself.
zv_add_test(test_movie_window
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/movie_bag_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/movie_rules_test.cpp
    LIBS zv_movie
)
