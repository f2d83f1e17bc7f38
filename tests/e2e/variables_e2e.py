#!/usr/bin/env python3
"""The saver's variables as a whole program under Wine: a generated movie
shows SS_Detail and SS_Sound as the colours of two squares, then ends
itself with fscommand("quit"), and the saver ends with it. Runs inside
scripts/with-wine.sh (DISPLAY and WINEPREFIX set)."""

import os
import struct
import sys
import time
import unittest

from packed_saver import PUBLISHER, pack_saver, parse_options, run_tests
from test_display import pixel, place_cursor, screenshot
from wine_process import ended_within, run_wine, stop, wine

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "demo"))
import swf_text  # noqa: E402  (the project's own movie writer, beside the demo)
import swf_writer  # noqa: E402

ARGS = None
TITLE = "Variables Check"
SETTINGS_KEY = r"HKCU\Software\%s\%s" % (PUBLISHER, TITLE)
# A square shows value n in colour n: SS_Detail is 0 or 1, SS_Sound 0 (on) or 2 (off).
COLORS = [(220, 40, 40), (40, 200, 60), (50, 80, 230)]
FRAME_RATE = 10
QUIT_FRAME = 30


def square_sprite(sprite_id, first_shape):
    """A sprite whose frame n + 1 shows a square of colour n."""
    frames = [[swf_writer.place(1, first_shape + n, move=n > 0)] for n in range(len(COLORS))]
    stop = swf_text.do_action([b"\x07"])
    frames[0].append(stop)
    return swf_writer.define_sprite(sprite_id, frames)


def show_value(clip, variable):
    """clip.gotoAndStop(Number(variable) + 1)"""
    return (swf_text.push(variable) + swf_text.GET_VARIABLE + b"\x4a" + swf_text.push(1) + swf_text.ADD +
            swf_text.push(1, clip) + swf_text.GET_VARIABLE + swf_text.push("gotoAndStop") +
            swf_text.CALL_METHOD + b"\x17")


def fscommand(command):
    url = ("FSCommand:" + command).encode() + b"\0" + b"\0"
    return b"\x83" + struct.pack("<H", len(url)) + url


def variables_movie():
    twips = swf_writer.TWIPS
    half = 60 * twips
    tags = [swf_writer.background((0, 0, 0))]
    for n, color in enumerate(COLORS):
        tags.append(swf_writer.define_shape4(1 + n, [swf_writer.solid(color)], [], [swf_writer.polygon(
            [(-half, -half), (half, -half), (half, half), (-half, half)])]))
    tags.append(square_sprite(10, 1))
    for depth, (name, x) in enumerate((("detail", 160), ("sound", 480)), start=1):
        tags.append(swf_writer.place(depth, 10, swf_writer.matrix(x * twips, 240 * twips), name=name))
    tags.append(swf_text.do_action([show_value("detail", "SS_Detail"), show_value("sound", "SS_Sound")]))
    tags += [swf_writer.show_frame()] * (QUIT_FRAME - 1)
    tags += [swf_text.do_action([fscommand("quit")]), swf_writer.show_frame()]
    tags += [swf_writer.show_frame()] * 20
    return swf_writer.movie(tags, QUIT_FRAME + 20, rate=FRAME_RATE)


def near(color, expected):
    return all(abs(a - b) <= 24 for a, b in zip(color, expected))


class VariablesSaver(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = ARGS.work
        cls.saver = pack_saver(ARGS, TITLE, "variables.swf", variables_movie(), "Variables.scr")

    @classmethod
    def tearDownClass(cls):
        run_wine("reg", "delete", r"HKCU\Software\%s" % PUBLISHER, "/f")

    def test_the_movie_shows_the_settings_and_its_quit_ends_the_saver(self):
        for name, value in (("Detail", 1), ("Sound", 0)):
            run_wine("reg", "add", SETTINGS_KEY, "/v", name, "/t", "REG_DWORD", "/d", str(value), "/f")
        place_cursor(ARGS.cursor, 500, 400)
        saver = wine(self.saver, "/s")
        try:
            # The movie quits three seconds after its first frame; until then
            # it shows the squares (a busy machine may take long to start it).
            shot = os.path.join(self.work, "variables.png")
            deadline = time.monotonic() + 60
            detail = sound = None
            while time.monotonic() < deadline and saver.poll() is None:
                screenshot(shot)
                detail, sound = pixel(shot, 256, 384), pixel(shot, 768, 384)
                if detail != (0, 0, 0):
                    break
                time.sleep(0.3)
            self.assertTrue(near(detail, COLORS[1]), "SS_Detail is not 1: %s" % (detail,))
            self.assertTrue(near(sound, COLORS[2]), "SS_Sound is not 2 (off): %s" % (sound,))
            self.assertTrue(ended_within(saver, 30), "fscommand quit did not end the saver")
            self.assertEqual(saver.returncode, 0)
        finally:
            stop(saver)


def main():
    global ARGS
    ARGS, rest = parse_options()
    run_tests(rest)


if __name__ == "__main__":
    main()
