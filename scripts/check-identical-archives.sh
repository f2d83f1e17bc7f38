#!/usr/bin/env bash
# The native zvpack and the Windows zvpack.exe must write the same bytes from
# the same inputs and seed. Usage: check-identical-archives.sh BUILD_ROOT
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/demo/make_content.py" "$work/content" >/dev/null
"$build_root/native/zvpack" build "$work/content/manifest.json" -o "$work/native.pak" --player none --seed 42
"$here/scripts/with-wine.sh" "$build_root/win64/wineprefix" /usr/lib/wine/wine64 "$build_root/win64/zvpack.exe" \
    build "Z:$work/content/manifest.json" -o "Z:$work/windows.pak" --player none --seed 42
if cmp -s "$work/native.pak" "$work/windows.pak"; then
    echo "identical archives: native and Windows zvpack wrote the same $(stat -c %s "$work/native.pak") bytes"
else
    echo "identical archives: native and Windows zvpack wrote different archives" >&2
    exit 1
fi
