# zv_desktop: how the saver meets the Windows desktop (command-line window
# handle, screensaver password, secure desktop, preview window, web browser,
# the close-saver dialog). The dialog's resource, resources/close_saver.rc,
# goes into the executable's own resource script.
add_library(zv_desktop STATIC
    ${CMAKE_CURRENT_LIST_DIR}/browser_command.cpp
    ${CMAKE_CURRENT_LIST_DIR}/close_saver_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/password.cpp
    ${CMAKE_CURRENT_LIST_DIR}/preview_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/saver_desktop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/system_library.cpp
    ${CMAKE_CURRENT_LIST_DIR}/web_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_handle.cpp
)
target_include_directories(zv_desktop PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zv_desktop PUBLIC zv_support user32 advapi32 shell32)
