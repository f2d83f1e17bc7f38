#!/usr/bin/env bash
# Builds the given flavours (default: all three) and runs their tests.
#   scripts/test.sh [native] [win64] [win32]
# BUILD_ROOT (default: build) names the folder that holds one build per flavour;
# extra ctest arguments can be passed in CTEST_ARGS (for example "-R pak").
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build_root=${BUILD_ROOT:-$here/build}
case "$build_root" in /*) ;; *) build_root="$here/$build_root" ;; esac
flavours=("$@")
[ ${#flavours[@]} -gt 0 ] || flavours=(native win64 win32)
jobs=$(nproc)

configure_and_build() {
    local flavour=$1 dir="$build_root/$1"
    local toolchain=()
    [ "$flavour" = native ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-$flavour.cmake")
    cmake -S "$here" -B "$dir" -G Ninja "${toolchain[@]}" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

for flavour in "${flavours[@]}"; do
    echo "== $flavour: build"
    configure_and_build "$flavour"
    case "$flavour" in
        native)
            echo "== native: tests (AddressSanitizer, UBSan)"
            (cd "$build_root/native" && ctest --output-on-failure -j "$jobs" ${CTEST_ARGS:-}) ;;
        win64)
            echo "== win64: tests under Wine"
            ZV_DESKTOP_HOLDER="$build_root/win64/tests/wine/wine_desktop_holder.exe" \
                "$here/scripts/with-wine.sh" "$build_root/win64/wineprefix" \
                bash -c "cd '$build_root/win64' && ctest --output-on-failure -j $jobs ${CTEST_ARGS:-}" ;;
        win32)
            echo "== win32: compiled only (this machine cannot run 32-bit code)" ;;
    esac
done

if [[ " ${flavours[*]} " == *" native "* && " ${flavours[*]} " == *" win64 "* ]]; then
    echo "== native and Windows archives"
    "$here/scripts/check-identical-archives.sh" "$build_root"
fi
