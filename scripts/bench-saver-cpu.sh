#!/usr/bin/env bash
# The saver's CPU while it plays the demo's 30 fps movies full screen under
# Wine (1024x768, a private display), as a share of one core: measured over
# 20 seconds after 5 of warming up, for the saver's process and for Wine's
# server beside it. Needs build/demo/Demo.scr (scripts/demo.sh makes it).
#   scripts/bench-saver-cpu.sh [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_root=${BUILD_ROOT:-$here/build}
saver="$build_root/demo/Demo.scr"
[ -f "$saver" ] || { echo "bench-saver-cpu: $saver is missing; run scripts/demo.sh first" >&2; exit 2; }
seconds=${1:-20}

measure() {
    # utime + stime of a process, in clock ticks.
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

export -f measure
"$here/scripts/with-wine.sh" "$build_root/win64/wineprefix" bash -c "
    /usr/lib/wine/wine64 '$saver' /s &
    saver=\$!
    sleep 5
    server=\$(pgrep -n wineserver)
    saver_before=\$(measure \$saver); server_before=\$(measure \$server)
    sleep $seconds
    saver_after=\$(measure \$saver); server_after=\$(measure \$server)
    kill \$saver
    ticks=\$(getconf CLK_TCK)
    awk -v s=\$((saver_after - saver_before)) -v w=\$((server_after - server_before)) -v t=\$ticks -v d=$seconds \
        'BEGIN { printf \"saver: %.1f%% of a core, wineserver: %.1f%%, over %d s\\n\", 100 * s / t / d, 100 * w / t / d, d }'
"
