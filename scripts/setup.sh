#!/usr/bin/env bash
# Installs everything the project needs on a fresh Debian 12 machine.
# Idempotent: installed packages and built dependencies are reused.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
deps_root=${ZV_DEPS_ROOT:-$HOME/.cache/zelvio-deps}

packages=(
    cmake ninja-build make pkg-config dpkg-dev
    g++ clang libclang-rt-14-dev
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64 mingw-w64-tools
    zlib1g-dev libz-mingw-w64-dev libjpeg62-turbo-dev nasm
    googletest libbenchmark-dev libcli11-dev nlohmann-json3-dev
    wine wine64 xvfb xdotool x11-utils procps imagemagick libjpeg-turbo-progs
    python3
    libagg-dev libstb-dev libfreetype-dev fonts-dejavu-core
    libmpg123-dev mpg123 lame sox
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The cross compilers must use the posix thread model (GoogleTest needs std::mutex).
for arch in x86_64 i686; do
    if [ "$(readlink -f "/usr/bin/$arch-w64-mingw32-g++")" != "$(readlink -f "/usr/bin/$arch-w64-mingw32-g++-posix")" ]; then
        update-alternatives --set "$arch-w64-mingw32-g++" "/usr/bin/$arch-w64-mingw32-g++-posix" >/dev/null
        update-alternatives --set "$arch-w64-mingw32-gcc" "/usr/bin/$arch-w64-mingw32-gcc-posix" >/dev/null
    fi
done

"$here/scripts/build-libjpeg.sh" win64 "$deps_root"
"$here/scripts/build-libjpeg.sh" win32 "$deps_root"
