# zv_movie: the movie window and the pieces it is made of (the bag of movie
# ids, the movie variables, FSCommands, the control's bounds, the messages).
add_library(zv_movie STATIC
    ${CMAKE_CURRENT_LIST_DIR}/movie_bag.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_bounds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_fscommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_messages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_variables.cpp
)
target_include_directories(zv_movie PUBLIC ${PROJECT_SOURCE_DIR})
