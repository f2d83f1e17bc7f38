#!/usr/bin/env bash
# The main job: builds the player for Windows and the authoring tool, packs
# the demo saver build/demo/Demo.scr from the content that demo/ generates,
# and runs it full screen under Wine: on the user's display when there is one
# (move the mouse or press a key to end it), else on a private Xvfb, saving a
# screenshot to build/demo/screenshot.png.
#
# The saver plays its movies in its built-in player, under Wine as on Windows.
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
player="$build_root/win64/ZelvioSaver.scr"
zvpack="$build_root/native/zvpack"

echo "== demo: content and archive"
rm -rf "$demo/content"
mkdir -p "$demo"
python3 "$here/demo/make_content.py" "$demo/content"
"$zvpack" build "$demo/content/manifest.json" --output "$demo/Demo.scr" --player "$player"
echo "demo: built $demo/Demo.scr"

prefix="$demo/wineprefix"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    echo "== demo: running on $DISPLAY; move the mouse or press a key to end it"
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    mkdir -p "$WINEPREFIX"
    /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
    /usr/lib/wine/wine64 "$demo/Demo.scr" /s
    wineserver -w
    exit 0
fi

echo "== demo: no display; running on a private Xvfb"
"$here/scripts/with-wine.sh" "$prefix" bash -c '
    set -eu
    /usr/lib/wine/wine64 "$1" /s &
    saver=$!
    sleep 5
    import -window root "$2"
    # Wine keeps its own cursor position: a move of more than 8 pixels from
    # where it stood when the saver started ends it, as on Windows.
    xdotool mousemove_relative -- 9 0 || true
    sleep 1
    xdotool mousemove_relative -- 9 0 || true
    for _ in $(seq 50); do kill -0 "$saver" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$saver" 2>/dev/null; then
        echo "demo: the saver did not end on a mouse move" >&2
        kill "$saver"
        exit 1
    fi
' demo "$demo/Demo.scr" "$demo/screenshot.png"
echo "demo: screenshot saved to $demo/screenshot.png"
