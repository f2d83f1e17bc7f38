#!/usr/bin/env bash
# The main job: builds the player for Windows and the authoring tool, packs
# the demo saver build/demo/Demo.scr from the content that demo/ generates,
# and runs it full screen under Wine: on the user's display when there is one
# (move the mouse to end it), else on a private Xvfb, saving a screenshot to
# build/demo/screenshot.png.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_root=${BUILD_ROOT:-$here/build}
case "$build_root" in /*) ;; *) build_root="$here/$build_root" ;; esac
demo="$build_root/demo"
jobs=$(nproc)

echo "== demo: the player (win64) and zvpack (native)"
cmake -S "$here" -B "$build_root/win64" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-win64.cmake" >/dev/null
cmake --build "$build_root/win64" -j "$jobs" --target ZelvioSaver
cmake -S "$here" -B "$build_root/native" -G Ninja >/dev/null
cmake --build "$build_root/native" -j "$jobs" --target zvpack
player=$(find "$build_root/win64" -name ZelvioSaver.scr -print -quit)
zvpack=$(find "$build_root/native" -name zvpack -type f -perm -u+x -print -quit)

echo "== demo: content and archive"
rm -rf "$demo/content"
mkdir -p "$demo"
python3 "$here/demo/make_content.py" "$demo/content"
"$zvpack" build --player "$player" --output "$demo/Demo.scr" "$demo/content/manifest.json"
echo "demo: built $demo/Demo.scr"

export WINEPREFIX="$demo/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=
mkdir -p "$WINEPREFIX"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    echo "== demo: running on $DISPLAY; move the mouse or press a key to end it"
    /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
    /usr/lib/wine/wine64 "$demo/Demo.scr" /s
    wineserver -w
    exit 0
fi

echo "== demo: no display; running on a private Xvfb"
"$here/scripts/with-wine.sh" "$WINEPREFIX" bash -c '
    set -eu
    /usr/lib/wine/wine64 "$1" /s &
    saver=$!
    sleep 5
    import -window root "$2"
    # Wine keeps its own cursor position: a 9-pixel move from where it was
    # when the saver started ends it, as on Windows.
    xdotool mousemove_relative -- 9 0 || true
    sleep 1
    xdotool mousemove_relative -- 9 0 || true
    for _ in $(seq 30); do kill -0 "$saver" 2>/dev/null || break; sleep 0.2; done
    kill "$saver" 2>/dev/null || true
' demo "$demo/Demo.scr" "$demo/screenshot.png"
echo "demo: screenshot saved to $demo/screenshot.png"
