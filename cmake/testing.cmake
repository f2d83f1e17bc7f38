# zv_add_test(NAME SOURCES ... LIBS ...): one GoogleTest executable, one ctest
# entry. On Windows flavours ctest starts it under Wine through the toolchain's
# emulator, with a private prefix inside the build folder.

include(CMakeParseArguments)

function(zv_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    # Wine reaches the host's files through drive Z:.
    if(WIN32)
        set(fixtures "Z:${PROJECT_SOURCE_DIR}/tests/fixtures")
    else()
        set(fixtures "${PROJECT_SOURCE_DIR}/tests/fixtures")
    endif()
    target_compile_definitions(${name} PRIVATE ZV_TEST_FIXTURES="${fixtures}")
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    # A hung test fails after five minutes instead of holding the whole run.
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    if(WIN32)
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")
    endif()
endfunction()
