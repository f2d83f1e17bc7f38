# Warnings, static linking and sanitizers per flavour.

add_compile_options(-Wall -Wextra)

if(WIN32)
    # ANSI Windows calls throughout; no min/max macros.
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
    # One executable with no DLL beside it.
    add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# The native flavour runs its tests under AddressSanitizer and UBSan.
if(ZV_FLAVOUR STREQUAL "native")
    option(ZV_SANITIZE "build with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
    if(ZV_SANITIZE)
        # -O1, the sanitizers' usual level, compiles in half the time of -O2.
        add_compile_options(-O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        add_link_options(-fsanitize=address,undefined)
    endif()
endif()

# Fuzz builds (clang) give every library libFuzzer's coverage instrumentation.
option(ZV_FUZZ "build fuzz targets for libFuzzer (clang)" OFF)
if(ZV_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
