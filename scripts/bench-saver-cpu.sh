#!/usr/bin/env bash
# The saver's CPU while it plays a 30 fps movie full screen under Wine
# (1024x768, a private display), as a share of one core: measured over 20
# seconds after 5 of warming up, for the saver's process and for Wine's server
# beside it. The movie is the demo's heaviest (a turning bitmap floor under
# moving stars) unless another is named. It is packed twice into a saver of its
# own: the demo's saver picks its movies at random, and a saver of one movie
# stops on its last frame. The screen at the end is saved as
# build/bench-saver.png. Needs scripts/demo.sh first; a loaded machine skips
# drawing to keep time and so shows less than the true cost.
#   scripts/bench-saver-cpu.sh [SECONDS] [MOVIE.swf]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_root=${BUILD_ROOT:-$here/build}
seconds=${1:-20}
movie=${2:-$build_root/demo/content/movie3.swf}
player="$build_root/win64/ZelvioSaver.scr"
zvpack="$build_root/native/zvpack"
for needed in "$movie" "$player" "$zvpack"; do
    [ -f "$needed" ] || { echo "bench-saver-cpu: $needed is missing; run scripts/demo.sh first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$movie" "$work/first.swf"
cp "$movie" "$work/second.swf"
printf '{"title": "CPU Bench", "publisher": "Zelvio", "minFlashVersion": 6, "movies": [%s, %s]}' \
    '{"file": "first.swf"}' '{"file": "second.swf"}' >"$work/manifest.json"
saver="$work/Bench.scr"
"$zvpack" build "$work/manifest.json" --output "$saver" --player "$player" >/dev/null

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
    import -window root '$build_root/bench-saver.png' 2>/dev/null || true
    kill \$saver
    ticks=\$(getconf CLK_TCK)
    awk -v s=\$((saver_after - saver_before)) -v w=\$((server_after - server_before)) -v t=\$ticks -v d=$seconds \
        'BEGIN { printf \"saver: %.1f%% of a core, wineserver: %.1f%%, over %d s\\n\", 100 * s / t / d, 100 * w / t / d, d }'
"
