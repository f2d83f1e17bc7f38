#!/usr/bin/env python3
"""The movie window as a whole program under Wine: a saver packed by zvpack,
run full screen in the built-in player and with the stand-in control, shown
as a preview inside a host window (ending with it), and started ten times at
once. Runs inside scripts/with-wine.sh (DISPLAY and WINEPREFIX set)."""

import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import time
import unittest

from test_display import brightest, move_pointer, pixel, place_cursor, screenshot
from packed_saver import windows_path
from wine_process import WINE, ended_within, run_wine, stop, wine

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "demo"))
import swf_writer  # noqa: E402  (the project's own movie writer, beside the demo)

ARGS = None
PUBLISHER = "ZelvioTest Movies"
TITLE = "Movie Check"


def solid_bmp(width, height, color):
    """A 24-bit bottom-up BMP with every pixel `color` (r, g, b)."""
    row = bytes((color[2], color[1], color[0])) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    return header + info + pixels


BACKGROUND = (16, 32, 96)
SQUARE = (224, 48, 32)


def square_movie():
    """A 640x480 movie: a red square of 100 pixels in the middle of a dark
    blue stage, for 60 frames."""
    twips = swf_writer.TWIPS
    half = 50 * twips
    square = swf_writer.define_shape4(1, [swf_writer.solid(SQUARE)], [], [swf_writer.polygon(
        [(-half, -half), (half, -half), (half, half), (-half, half)])])
    tags = [swf_writer.background(BACKGROUND), square,
            swf_writer.place(1, 1, swf_writer.matrix(320 * twips, 240 * twips))]
    tags += [swf_writer.show_frame()] * 60
    return swf_writer.movie(tags, 60)


def write_content(folder):
    """Three movies for the stand-in control (each plays 700 ms), which the
    built-in player cannot read, one companion file and a solid preview
    picture."""
    os.makedirs(folder, exist_ok=True)
    for number in (1, 2, 3):
        with open(os.path.join(folder, "movie%d.swf" % number), "w") as movie:
            movie.write("play 700\n")
    with open(os.path.join(folder, "notes.txt"), "w") as notes:
        notes.write("companion\n")
    with open(os.path.join(folder, "preview.bmp"), "wb") as preview:
        preview.write(solid_bmp(60, 40, (0x30, 0x80, 0xC0)))
    manifest = {
        "title": TITLE,
        "publisher": PUBLISHER,
        "minFlashVersion": 6,
        "preview": "preview.bmp",
        "movies": [{"file": "movie1.swf"}, {"file": "movie2.swf"}, {"file": "movie3.swf"}],
        "companions": ["notes.txt"],
    }
    path = os.path.join(folder, "manifest.json")
    with open(path, "w") as out:
        json.dump(manifest, out, indent=2)
    return path


def pack(player, manifest, output):
    subprocess.check_call([WINE, ARGS.zvpack, "build", "--player", windows_path(player), "--output",
                           windows_path(output), windows_path(manifest)],
                          stdout=subprocess.DEVNULL)
    return output


def loaded_movies(log_path):
    """The file names that the stand-in control loaded, in order."""
    if not os.path.exists(log_path):
        return []
    with open(log_path, encoding="latin-1") as log:
        fields = [line.rstrip("\r\n").split("\t") for line in log]
    return [f[3].split("\\")[-1] for f in fields if len(f) > 3 and f[1] == "LoadMovie"]


def visible_windows(class_name, wait):
    """The visible X windows of a program, waiting up to `wait` seconds for one."""
    deadline = time.time() + wait
    while True:
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", class_name],
                                 capture_output=True, text=True).stdout.split()
        if windows or time.time() > deadline:
            return windows
        time.sleep(0.2)


def time_until_left_running(processes, left, limit=30):
    """Seconds from now until at most `left` of the processes still run."""
    started = time.time()
    while sum(p.poll() is None for p in processes) > left and time.time() < started + limit:
        time.sleep(0.05)
    return time.time() - started


class MovieSaver(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = os.path.join(ARGS.work, "saver")
        cls.program_dir = os.path.join(cls.work, "programdir")
        os.makedirs(cls.program_dir, exist_ok=True)
        manifest = write_content(os.path.join(cls.work, "content"))
        cls.with_fake = pack(ARGS.test_player, manifest, os.path.join(cls.work, "MovieCheck.scr"))
        cls.unreadable = pack(ARGS.player, manifest, os.path.join(cls.work, "Unreadable.scr"))
        square_folder = os.path.join(cls.work, "square")
        os.makedirs(square_folder, exist_ok=True)
        with open(os.path.join(square_folder, "square.swf"), "wb") as movie:
            movie.write(square_movie())
        square_manifest = os.path.join(square_folder, "manifest.json")
        with open(square_manifest, "w") as out:
            json.dump({"title": TITLE, "publisher": PUBLISHER, "minFlashVersion": 8,
                       "movies": [{"file": "square.swf"}]}, out)
        cls.square = pack(ARGS.player, square_manifest, os.path.join(cls.work, "Square.scr"))
        # Movie files go to the folder an installer recorded for this saver.
        run_wine("reg", "add", r"HKLM\Software\%s\%s" % (PUBLISHER, TITLE), "/v", "ProgramDir",
                 "/d", windows_path(cls.program_dir), "/f")
        if run_wine("regsvr32", "/s", windows_path(ARGS.fake_flash)) != 0:
            raise RuntimeError("the stand-in Flash control could not be registered")

    @classmethod
    def tearDownClass(cls):
        run_wine("regsvr32", "/s", "/u", windows_path(ARGS.fake_flash))
        run_wine("reg", "delete", r"HKLM\Software\%s" % PUBLISHER, "/f")

    def setUp(self):
        for name in os.listdir(self.program_dir):
            os.remove(os.path.join(self.program_dir, name))

    def assert_a_nine_pixel_move_ends_it_leaving_no_file(self, saver):
        move_pointer(509, 400)
        self.assertTrue(ended_within(saver, 10), "a 9-pixel move did not end the saver")
        self.assertEqual(saver.returncode, 0)
        self.assertEqual(os.listdir(self.program_dir), [])

    def test_the_built_in_player_shows_the_movie_where_it_puts_its_colours(self):
        place_cursor(ARGS.cursor, 500, 400)
        saver = wine(self.square, "/s")
        try:
            time.sleep(4)
            self.assertIsNone(saver.poll(), "the saver ended by itself")
            shot = os.path.join(self.work, "square.png")
            screenshot(shot)
            # The stage fills the screen or its middle three quarters (the
            # Full Screen option); either way the square is in the middle
            # and 200 pixels to its left is the stage's background.
            self.assertEqual(pixel(shot, 512, 384), SQUARE)
            self.assertEqual(pixel(shot, 312, 384), BACKGROUND)
            self.assert_a_nine_pixel_move_ends_it_leaving_no_file(saver)
        finally:
            stop(saver)

    def test_a_movie_the_player_cannot_read_shows_its_line_on_black(self):
        place_cursor(ARGS.cursor, 500, 400)
        saver = wine(self.unreadable, "/s")
        try:
            time.sleep(4)
            self.assertIsNone(saver.poll(), "the saver ended by itself")
            shot = os.path.join(self.work, "unreadable.png")
            screenshot(shot)
            self.assertGreater(brightest(shot, 0, 0, 1024, 16), 0.5, "no light text in the top rows")
            self.assertEqual(brightest(shot, 0, 24, 1024, 744), 0.0, "the screen below the line is not black")
            self.assert_a_nine_pixel_move_ends_it_leaving_no_file(saver)
        finally:
            stop(saver)

    def test_movies_play_in_order_and_a_nine_pixel_move_ends_with_no_file_left(self):
        log = os.path.join(self.work, "fake-flash.log")
        if os.path.exists(log):
            os.remove(log)
        place_cursor(ARGS.cursor, 500, 400)
        saver = wine(self.with_fake, "/s", env={"ZV_FAKE_FLASH_LOG": windows_path(log)})
        try:
            deadline = time.time() + 40
            while len(loaded_movies(log)) < 3 and time.time() < deadline and saver.poll() is None:
                time.sleep(0.2)
            # Movie 1 plays only alone; with 2 and 3 left each cycle holds both
            # and no movie plays twice in a row.
            self.assertEqual(loaded_movies(log)[:3], ["movie2.swf", "movie3.swf", "movie2.swf"])
            self.assertIn("notes.txt", os.listdir(self.program_dir))
            self.assert_a_nine_pixel_move_ends_it_leaving_no_file(saver)
        finally:
            stop(saver)

    def test_preview_fills_its_host_window_and_ends_with_it(self):
        # Wine draws no child window of another process, so the preview's
        # pixels are checked in process (movie_preview_test.cpp); here the
        # host sees the saver's window arrive inside it, then destroys its
        # own window as the display panel does.
        host = wine(ARGS.preview_host, stdout=subprocess.PIPE, text=True)
        saver = None
        try:
            handle = host.stdout.readline().strip()
            self.assertTrue(handle.isdigit(), "the preview host gave no window handle")
            saver = wine(self.with_fake, "/p", handle)
            self.assertEqual(host.stdout.readline().split(), ["child", "0", "0", "152", "112"])
            self.assertIsNone(saver.poll(), "the preview ended by itself")
            self.assertEqual(host.stdout.readline().split(), ["destroyed"])
            self.assertTrue(ended_within(saver, 10), "the preview ran on after its host window was destroyed")
            self.assertEqual(saver.returncode, 0)
            self.assertNotIn("preview.bmp", os.listdir(self.work), "the preview picture was left behind")
        finally:
            if saver:
                stop(saver)
            stop(host)
            host.stdout.close()

    def test_ten_simultaneous_starts_leave_exactly_one_saver(self):
        place_cursor(ARGS.cursor, 500, 400)
        # Wine's own start-up is no part of the saver's: ten trivial programs
        # started the same way give the time that it takes here.
        wine_start = time_until_left_running([wine(ARGS.cursor, stderr=subprocess.DEVNULL) for _ in range(10)], 0)
        starts = [wine(self.with_fake, "/s") for _ in range(10)]
        try:
            settled = time_until_left_running(starts, 1)
            time.sleep(2)
            running = [s for s in starts if s.poll() is None]
            self.assertEqual(len(running), 1, "%d copies still run" % len(running))
            self.assertEqual([s.returncode for s in starts if s not in running], [0] * 9)
            print("ten starts: the other nine ended after %.2f s; ten empty programs after %.2f s"
                  % (settled, wine_start), file=sys.stderr)
            self.assertLessEqual(settled - wine_start, 2.0)
            windows = visible_windows("moviecheck.scr", wait=10)
            tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
            self.assertEqual(len(windows), 1, "visible saver windows: %s\n%s" % (windows, tree))
        finally:
            for start in starts:
                stop(start)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for option in ("--player", "--test-player", "--fake-flash", "--zvpack", "--cursor", "--preview-host", "--work"):
        parser.add_argument(option, required=True)
    ARGS, rest = parser.parse_known_args()
    shutil.rmtree(ARGS.work, ignore_errors=True)
    os.makedirs(ARGS.work)
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
