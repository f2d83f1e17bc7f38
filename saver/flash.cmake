# zv_flash: the Flash control interface and the host of the ActiveX control.
add_library(zv_flash STATIC
    ${CMAKE_CURRENT_LIST_DIR}/flash_com_error.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_dispatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_event_sink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_host.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_site.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flash_variant.cpp
)
target_include_directories(zv_flash PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zv_flash PUBLIC zv_support ole32 oleaut32 uuid)
