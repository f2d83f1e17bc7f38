# zv_saver_window: the saver's base window TForm_Saver, its error line and
# the black covers of the other monitors.
add_library(zv_saver_window STATIC
    ${CMAKE_CURRENT_LIST_DIR}/display_monitors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/error_line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/monitor_cover.cpp
    ${CMAKE_CURRENT_LIST_DIR}/monitor_covers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/saver_window.cpp
)
target_include_directories(zv_saver_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zv_saver_window PUBLIC zv_ui zv_desktop zv_app_state zv_support)
