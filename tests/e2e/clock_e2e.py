#!/usr/bin/env python3
"""The clock movie as a whole program under Wine: a saver packed by zvpack
plays it full screen in the built-in player, and the screen shows the time
in both of its fields, the device font's above the embedded digits', and
the time moves on. Runs inside scripts/with-wine.sh (DISPLAY and WINEPREFIX
set); leaves its last screenshot in the work folder as clock.png."""

import os
import subprocess
import sys
import time
import unittest

from packed_saver import pack_saver, parse_options, run_tests
from test_display import place_cursor, screenshot
from wine_process import stop, wine

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "demo"))
import clock_movie  # noqa: E402  (the project's own clock, beside the demo)

ARGS = None
SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768


def share_of_color(path, top, height, color):
    """The share (0 to 1) of pixels within 12% of `color` in a band of rows."""
    target = "rgb(%d,%d,%d)" % color
    value = subprocess.check_output(
        ["convert", path, "-crop", "%dx%d+0+%d" % (SCREEN_WIDTH, height, top), "+repage",
         "-fuzz", "12%", "-fill", "white", "-opaque", target, "-fill", "black", "+opaque", "white",
         "-colorspace", "gray", "-format", "%[fx:mean]", "info:"])
    return float(value)


class ClockSaver(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = ARGS.work
        cls.saver = pack_saver(ARGS, "Clock Check", "clock.swf", clock_movie.clock_movie(), "Clock.scr")

    def test_both_fonts_show_the_time_and_it_moves_on(self):
        place_cursor(ARGS.cursor, 500, 400)
        saver = wine(self.saver, "/s")
        try:
            time.sleep(4)
            self.assertIsNone(saver.poll(), "the saver ended by itself")
            first = os.path.join(self.work, "clock-first.png")
            screenshot(first)
            time.sleep(2.5)
            last = os.path.join(self.work, "clock.png")
            screenshot(last)
            # The stage's middle row splits the two fields, whether the stage
            # fills the screen or its middle three quarters.
            half = SCREEN_HEIGHT // 2
            device, embedded = clock_movie.DEVICE_COLOR, clock_movie.EMBEDDED_COLOR
            self.assertGreater(share_of_color(last, 0, half, device), 0.005, "no device-font text above")
            self.assertGreater(share_of_color(last, half, half, embedded), 0.005, "no embedded digits below")
            self.assertLess(share_of_color(last, 0, half, embedded), 0.0005, "embedded digits above")
            self.assertLess(share_of_color(last, half, half, device), 0.0005, "device-font text below")
            same = subprocess.run(["compare", "-metric", "AE", first, last, "null:"],
                                  capture_output=True, text=True).stderr.strip()
            self.assertNotEqual(same, "0", "the time shown did not change in 2.5 seconds")
        finally:
            stop(saver)


def main():
    global ARGS
    ARGS, rest = parse_options()
    run_tests(rest)


if __name__ == "__main__":
    main()
