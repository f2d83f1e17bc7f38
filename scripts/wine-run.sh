#!/usr/bin/env bash
# Runs one Windows program under 64-bit Wine: the emulator that ctest uses.
# WINEPREFIX comes from the caller (ctest sets one inside the build folder).
set -eu
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec /usr/lib/wine/wine64 "$@"
