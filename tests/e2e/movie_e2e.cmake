# The movie window as a whole program. ZelvioSaverTest.scr is a test-only
# copy of the player that differs in one linked file: it creates the
# stand-in Flash control (registered in the test prefix under its own class
# ID) where the player creates the installed Shockwave Flash control. It is
# never installed or shipped.
add_executable(ZelvioSaverTest WIN32
    ${PROJECT_SOURCE_DIR}/app/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/movie_test_flash.cpp
    ${PROJECT_SOURCE_DIR}/resources/zelvio_saver.rc
)
set_target_properties(ZelvioSaverTest PROPERTIES SUFFIX ".scr")
target_link_libraries(ZelvioSaverTest PRIVATE zv_app)
target_include_directories(ZelvioSaverTest PRIVATE ${PROJECT_SOURCE_DIR}/resources ${PROJECT_SOURCE_DIR}/tests)
set_source_files_properties(${PROJECT_SOURCE_DIR}/resources/zelvio_saver.rc PROPERTIES
    COMPILE_DEFINITIONS "ZV_VERSION_MAJOR=${PROJECT_VERSION_MAJOR};ZV_VERSION_MINOR=${PROJECT_VERSION_MINOR};ZV_VERSION_PATCH=${PROJECT_VERSION_PATCH}")

add_executable(e2e_preview_host ${CMAKE_CURRENT_LIST_DIR}/movie_preview_host.cpp)

add_test(NAME e2e_movie
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/movie_e2e.py
        --player $<TARGET_FILE:ZelvioSaver>
        --test-player $<TARGET_FILE:ZelvioSaverTest>
        --fake-flash $<TARGET_FILE:fake_flash_control>
        --zvpack $<TARGET_FILE:zvpack>
        --cursor $<TARGET_FILE:e2e_cursor>
        --preview-host $<TARGET_FILE:e2e_preview_host>
        --work ${CMAKE_CURRENT_BINARY_DIR}/movie_work)
set_tests_properties(e2e_movie PROPERTIES
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
    RUN_SERIAL TRUE
    TIMEOUT 400)

add_test(NAME e2e_clock
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/clock_e2e.py
        --player $<TARGET_FILE:ZelvioSaver>
        --zvpack $<TARGET_FILE:zvpack>
        --cursor $<TARGET_FILE:e2e_cursor>
        --work ${CMAKE_CURRENT_BINARY_DIR}/clock_work)
set_tests_properties(e2e_clock PROPERTIES
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
    RUN_SERIAL TRUE
    TIMEOUT 200)

add_test(NAME e2e_sound
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/sound_e2e.py
        --player $<TARGET_FILE:ZelvioSaver>
        --zvpack $<TARGET_FILE:zvpack>
        --cursor $<TARGET_FILE:e2e_cursor>
        --work ${CMAKE_CURRENT_BINARY_DIR}/sound_work)
set_tests_properties(e2e_sound PROPERTIES
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
    RUN_SERIAL TRUE
    TIMEOUT 200)

add_test(NAME e2e_variables
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/variables_e2e.py
        --player $<TARGET_FILE:ZelvioSaver>
        --zvpack $<TARGET_FILE:zvpack>
        --cursor $<TARGET_FILE:e2e_cursor>
        --work ${CMAKE_CURRENT_BINARY_DIR}/variables_work)
set_tests_properties(e2e_variables PROPERTIES
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
    RUN_SERIAL TRUE
    TIMEOUT 200)
