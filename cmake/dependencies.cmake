# zlib, libjpeg, GoogleTest and Google Benchmark for the current flavour.
# scripts/setup.sh installs or builds them; see there for where they come from.

if(WIN32)
    # The player is one executable with no DLL beside it.
    set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)

if(WIN32)
    # libjpeg-turbo cross-built by scripts/build-libjpeg.sh.
    set(ZV_DEPS_ROOT "$ENV{HOME}/.cache/zelvio-deps" CACHE PATH "built dependencies")
    file(GLOB zv_jpeg_prefixes "${ZV_DEPS_ROOT}/${ZV_FLAVOUR}-libjpeg-turbo-*")
    list(SORT zv_jpeg_prefixes)
    list(POP_BACK zv_jpeg_prefixes zv_jpeg_prefix)
    if(NOT EXISTS "${zv_jpeg_prefix}/lib/libjpeg.a")
        message(FATAL_ERROR "libjpeg-turbo for ${ZV_FLAVOUR} not found under ${ZV_DEPS_ROOT}: run scripts/setup.sh")
    endif()
    add_library(JPEG::JPEG STATIC IMPORTED)
    set_target_properties(JPEG::JPEG PROPERTIES
        IMPORTED_LOCATION "${zv_jpeg_prefix}/lib/libjpeg.a"
        INTERFACE_INCLUDE_DIRECTORIES "${zv_jpeg_prefix}/include")
else()
    find_package(JPEG REQUIRED)
endif()

# Tests are built for win64 (run under Wine) and natively; win32 is compiled only.
if(ZV_FLAVOUR STREQUAL "win32")
    set(ZV_BUILD_TESTS OFF)
else()
    set(ZV_BUILD_TESTS ON)
endif()

if(ZV_BUILD_TESTS)
    # GoogleTest from Debian's sources, built with this flavour's compiler.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

if(ZV_FLAVOUR STREQUAL "native")
    find_package(benchmark QUIET)
endif()

# CLI11, nlohmann-json, Anti-Grain Geometry (agg2) and stb are header-only
# Debian packages under /usr/include. A cross build must not search the host's
# /usr/include as a whole, so their folders are linked into a folder of their
# own.
set(ZV_HEADER_ONLY_DIR ${CMAKE_BINARY_DIR}/header-only)
foreach(folder CLI nlohmann agg2 stb)
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} not found: run scripts/setup.sh")
    endif()
    file(MAKE_DIRECTORY ${ZV_HEADER_ONLY_DIR})
    file(CREATE_LINK /usr/include/${folder} ${ZV_HEADER_ONLY_DIR}/${folder} SYMBOLIC)
endforeach()
add_library(zv_header_only INTERFACE)
target_include_directories(zv_header_only SYSTEM INTERFACE ${ZV_HEADER_ONLY_DIR})
