#!/usr/bin/env bash
# The main job: builds the player for Windows and the demo saver, then runs it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_root=${BUILD_ROOT:-$here/build}
dir="$build_root/win64"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-win64.cmake" >/dev/null
cmake --build "$dir" -j "$(nproc)"
echo "demo: built $(ls "$dir"/*.scr "$dir"/app/*.scr 2>/dev/null | head -n 1 || echo 'the Windows build')"
