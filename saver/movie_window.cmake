# zv_movie: the movie window TForm_ZelvioSaver and the pieces it is made of
# (the bag of movie ids, the movie variables, FSCommands, the control's
# bounds, the messages).
add_library(zv_movie STATIC
    ${CMAKE_CURRENT_LIST_DIR}/movie_bag.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_bounds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_fscommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_interactive.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_launch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_messages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_playback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_variables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_window.cpp
)
target_include_directories(zv_movie PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zv_movie PUBLIC zv_saver_window zv_player_flash zv_flash zv_app_manager
                      zv_settings_record zv_pak zv_imaging zv_desktop zv_ui zv_support)

# zv_player_flash: which Flash control the player creates, the built-in
# player with the installed Shockwave Flash player behind it. It is a library
# of its own so that the test copy of the player can link its own
# CreatePlayerFlashControl in its place: the linker takes a library member
# only for a symbol still undefined.
add_library(zv_player_flash STATIC ${CMAKE_CURRENT_LIST_DIR}/player_flash.cpp)
target_include_directories(zv_player_flash PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zv_player_flash PUBLIC zv_builtin_flash zv_flash)
