#!/usr/bin/env bash
# Cross-builds libjpeg-turbo (static, with its SIMD code) for one Windows
# flavour from Debian's source package, into a cache outside the clone.
# Usage: build-libjpeg.sh win64|win32 DEPS_ROOT
set -euo pipefail

flavour=$1
deps_root=$2
full_version=$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo-dev)
version=${full_version#*:}
prefix="$deps_root/$flavour-libjpeg-turbo-$version"
[ -f "$prefix/lib/libjpeg.a" ] && exit 0

case "$flavour" in
    win64) triplet=x86_64-w64-mingw32; processor=AMD64 ;;
    win32) triplet=i686-w64-mingw32; processor=X86 ;;
    *) echo "build-libjpeg: unknown flavour $flavour" >&2; exit 2 ;;
esac

sources="$deps_root/src"
mkdir -p "$sources"
source_dir=$(find "$sources" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
if [ -z "$source_dir" ]; then
    # Source packages come from the same archive entries as the binary ones.
    if ! apt-get source --print-uris libjpeg-turbo >/dev/null 2>&1 ||
       [ -z "$(apt-get source --print-uris libjpeg-turbo 2>/dev/null | grep -F .dsc)" ]; then
        # Debian 12 writes its sources in one of two formats.
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
                > /etc/apt/sources.list.d/zelvio-deb-src.sources
        else
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > /etc/apt/sources.list.d/zelvio-deb-src.list
        fi
        apt-get update -q
    fi
    (cd "$sources" && apt-get source -q "libjpeg-turbo=$full_version")
    source_dir=$(find "$sources" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
fi

build="$deps_root/build-$flavour-libjpeg-turbo-$version"
rm -rf "$build"
cmake -S "$source_dir" -B "$build" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=$processor \
    -DCMAKE_C_COMPILER=$triplet-gcc-posix -DCMAKE_RC_COMPILER=$triplet-windres \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DREQUIRE_SIMD=ON -DWITH_TURBOJPEG=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -Wno-dev >/dev/null
cmake --build "$build" --target install >/dev/null
rm -rf "$build"
echo "build-libjpeg: $flavour libjpeg-turbo $version in $prefix"
