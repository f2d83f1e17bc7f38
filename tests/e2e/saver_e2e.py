#!/usr/bin/env python3
"""The player as a whole under Wine: a damaged archive, the quiet modes and
the single-instance guard. Runs inside scripts/with-wine.sh (DISPLAY and
WINEPREFIX set); each check prints one line and the script fails on the first
broken one."""

import argparse
import os
import shutil
import subprocess
import sys
import time
import unittest

from test_display import brightest, move_pointer, place_cursor, screenshot
from wine_process import WINE, ended_within, run_wine, stop, wine

ARGS = None


def prepare_player(folder, archive_bytes=None, title=None):
    """A copy of the player in its own folder: with a garbage tail, or with a
    real archive naming `title`."""
    os.makedirs(folder, exist_ok=True)
    player = os.path.join(folder, "ZelvioSaver.scr")
    if title:
        subprocess.check_call([WINE, ARGS.make_saver, "Z:" + ARGS.player, "Z:" + player, title, "E2E Tests"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    else:
        shutil.copyfile(ARGS.player, player)
        with open(player, "ab") as out:
            out.write(archive_bytes)
    return player


def screenshot_rows(path, top, height):
    """The brightest value (0 to 1) in a band of rows of the screen."""
    screenshot(path)
    return brightest(path, 0, top, 1024, height)


class DamagedArchive(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Xvfb has no window manager: let Wine place the player's windows itself,
        # else they never receive input.
        run_wine("reg", "add", r"HKCU\Software\Wine\AppDefaults\ZelvioSaver.scr\X11 Driver",
                 "/v", "Managed", "/d", "N", "/f")
        cls.player = prepare_player(os.path.join(ARGS.work, "damaged"), archive_bytes=b"ZPAK" + os.urandom(200))

    def test_run_shows_the_error_line_on_black_and_ends_on_a_nine_pixel_move(self):
        # The saver measures moves from where the cursor stands when it shows:
        # put Wine's cursor and X's pointer at one known place first.
        place_cursor(ARGS.cursor, 500, 400)
        time.sleep(0.5)
        saver = wine(self.player, "/s")
        try:
            # A loaded machine slows Wine's start: wait for the line to show.
            shot = os.path.join(ARGS.work, "error-line.png")
            deadline = time.monotonic() + 20
            time.sleep(4)
            while screenshot_rows(shot, 0, 16) <= 0.5 and time.monotonic() < deadline:
                time.sleep(1)
            self.assertIsNone(saver.poll(), "the saver ended by itself")
            self.assertGreater(screenshot_rows(shot, 0, 16), 0.5, "no light text in the top rows")
            self.assertEqual(screenshot_rows(shot, 24, 744), 0.0, "the screen below the line is not black")

            move_pointer(508, 408)
            self.assertFalse(ended_within(saver, 1.5), "an 8-pixel move ended the saver")
            move_pointer(509, 400)
            self.assertTrue(ended_within(saver, 10), "a 9-pixel move did not end the saver")
            self.assertEqual(saver.returncode, 0)
        finally:
            stop(saver)

    def test_settings_and_preview_end_at_once_without_a_window(self):
        for arguments in (["/c"], ["/p", "1234"]):
            saver = wine(self.player, *arguments)
            try:
                self.assertTrue(ended_within(saver, 15), "%s did not end" % arguments)
                self.assertEqual(saver.returncode, 0, arguments)
            finally:
                stop(saver)


class SingleInstance(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.player = prepare_player(os.path.join(ARGS.work, "valid"), title="E2E Saver")

    def test_a_second_start_with_the_same_arguments_leaves_the_first_running(self):
        first = wine(self.player, "/s")
        try:
            time.sleep(3)
            self.assertIsNone(first.poll(), "the first copy ended by itself")
            second = wine(self.player, "/s")
            self.assertTrue(ended_within(second, 15), "the second copy kept running")
            self.assertEqual(second.returncode, 0)
            time.sleep(0.5)
            self.assertIsNone(first.poll(), "the first copy ended")
        finally:
            stop(first)

    def test_other_arguments_run_side_by_side(self):
        first = wine(self.player, "/s")
        other = None
        try:
            time.sleep(3)
            other = wine(self.player, "-s")
            time.sleep(3)
            self.assertIsNone(first.poll(), "the first copy ended")
            self.assertIsNone(other.poll(), "the copy with other arguments ended")
        finally:
            stop(first)
            if other:
                stop(other)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    parser.add_argument("--make-saver", required=True)
    parser.add_argument("--cursor", required=True)
    parser.add_argument("--work", required=True)
    ARGS, rest = parser.parse_known_args()
    shutil.rmtree(ARGS.work, ignore_errors=True)
    os.makedirs(ARGS.work)
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
