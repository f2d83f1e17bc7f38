#!/usr/bin/env bash
# with-wine.sh PREFIX COMMAND...: runs COMMAND with a ready Wine prefix, a
# persistent wineserver and a private Xvfb display, and stops both after.
# ZV_DESKTOP_HOLDER, when set, names a program that holds Wine's desktop open
# meanwhile (tests/wine/desktop_holder.cpp says why tests need one).
set -eu
prefix=$(realpath -m "$1")
shift
export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=

# A private display: the first free number from 90 up.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
# -noreset: else the display resets (pointer back to the centre) whenever
# its last client leaves, between two test programs.
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done

stop() {
    wineserver -k >/dev/null 2>&1 || true
    kill "$xvfb_pid" >/dev/null 2>&1 || true
    wait "$xvfb_pid" 2>/dev/null || true
}
trap stop EXIT

# The first start creates the prefix (about 15 seconds); later ones reuse it.
mkdir -p "$prefix"
wineserver -p
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
# There is no window manager on the private display, so every hide and
# destroy of a managed window waits about 2 seconds for one. The in-process
# window tests let Wine place their windows itself (whole-program tests
# choose for the player themselves).
# (Prefixes made before set it for every program.)
/usr/lib/wine/wine64 reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1 || true
for program in test_desktop.exe test_settings.exe test_ui.exe test_movie_window.exe test_saver_window.exe; do
    /usr/lib/wine/wine64 reg add "HKCU\\Software\\Wine\\AppDefaults\\$program\\X11 Driver" \
        /v Managed /d N /f >/dev/null 2>&1
done
if [ -n "${ZV_DESKTOP_HOLDER:-}" ]; then
    /usr/lib/wine/wine64 "$ZV_DESKTOP_HOLDER" </dev/null >/dev/null 2>&1 &
    for _ in $(seq 100); do
        pgrep -f 'explorer.exe /desktop' >/dev/null && break
        sleep 0.1
    done
fi
"$@"
