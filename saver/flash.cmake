# zv_flash: the Flash control interface, the host of the ActiveX control, and
# the choice between the built-in player and an installed control.
add_library(zv_flash STATIC
    ${CMAKE_CURRENT_LIST_DIR}/flash_com_error.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_dispatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_event_sink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_fallback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_host.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_site.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_variant.cpp
)
target_include_directories(zv_flash PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zv_flash PUBLIC zv_support ole32 oleaut32 uuid)

# zv_builtin_flash: the built-in movie player behind the Flash control's face.
add_library(zv_builtin_flash STATIC
    ${CMAKE_CURRENT_LIST_DIR}/builtin_flash.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dib_surface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shared_object_folder.cpp
)
target_include_directories(zv_builtin_flash PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zv_builtin_flash PUBLIC zv_flash zv_swf zv_ui zv_support gdi32 shell32)
