#!/usr/bin/env python3
"""Start-up time of the player under Wine, against an empty window program.

For each run, the test copy of the player (ZelvioSaverTest.scr, which creates
the stand-in Flash control) is packed with one movie and started with /s; the
stand-in control logs the milliseconds from process start to the first
LoadMovie. The empty window program prints the milliseconds from its process
start to its first paint. Both are started the same way, alternately, in the
same run; the report gives the medians and their difference.

Run inside scripts/with-wine.sh, from a win64 build folder:
  scripts/with-wine.sh BUILD/win64/wineprefix python3 bench/startup/startup_bench.py BUILD/win64 [RUNS]
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

WINE = "/usr/lib/wine/wine64"
ENV = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wine(*command, **options):
    return subprocess.run([WINE, *command], env=ENV, check=True, **options)


def first_load_ms(log_path):
    if not os.path.exists(log_path):
        return None
    with open(log_path, encoding="latin-1") as log:
        for line in log:
            fields = line.rstrip("\r\n").split("\t")
            if len(fields) > 1 and fields[1] == "LoadMovie":
                return int(fields[0])
    return None


def player_run(saver, log_path):
    if os.path.exists(log_path):
        os.remove(log_path)
    process = subprocess.Popen([WINE, saver, "/s"], env=dict(ENV, ZV_FAKE_FLASH_LOG=windows_path(log_path)))
    try:
        deadline = time.time() + 30
        while first_load_ms(log_path) is None and time.time() < deadline:
            time.sleep(0.05)
        return first_load_ms(log_path)
    finally:
        process.kill()
        process.wait()


def baseline_run(program):
    return int(subprocess.run([WINE, program], env=ENV, check=True, capture_output=True, text=True).stdout.split()[0])


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    work = tempfile.mkdtemp(prefix="zv_startup_")
    with open(os.path.join(work, "movie1.swf"), "w") as movie:
        movie.write("play 60000\n")
    with open(os.path.join(work, "manifest.json"), "w") as manifest:
        json.dump({"title": "Startup Bench", "publisher": "ZelvioTest Bench", "movies": [{"file": "movie1.swf"}]},
                  manifest)
    saver = os.path.join(work, "StartupBench.scr")
    wine(os.path.join(build, "zvpack.exe"), "build", windows_path(os.path.join(work, "manifest.json")),
         "--output", windows_path(saver), "--player",
         windows_path(os.path.join(build, "tests", "e2e", "ZelvioSaverTest.scr")), capture_output=True)
    fake = windows_path(os.path.join(build, "tests", "fakes", "fake_flash_control", "fake_flash_control.dll"))
    baseline = os.path.join(build, "bench", "startup", "bench_startup_empty_window.exe")
    wine("regsvr32", "/s", fake)
    try:
        player_times, baseline_times = [], []
        for _ in range(runs):
            player_times.append(player_run(saver, os.path.join(work, "fake.log")))
            baseline_times.append(baseline_run(baseline))
    finally:
        wine("regsvr32", "/s", "/u", fake)
    if None in player_times:
        raise SystemExit("a run of the player never reached LoadMovie")
    player, empty = statistics.median(player_times), statistics.median(baseline_times)
    print("runs: %d" % runs)
    print("player, process start to first LoadMovie: median %d ms (min %d, max %d)"
          % (player, min(player_times), max(player_times)))
    print("empty window, process start to first paint: median %d ms (min %d, max %d)"
          % (empty, min(baseline_times), max(baseline_times)))
    print("difference: %d ms (goal: at most 150 ms, the 100 ms of Timer_Main included)" % (player - empty))


if __name__ == "__main__":
    main()
