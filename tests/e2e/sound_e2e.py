#!/usr/bin/env python3
"""Sound as a whole program under Wine: a saver packed by zvpack plays a
movie with a stream sound full screen, through Wine's ALSA driver into a
file (ALSA's file plugin in front of its null device), and the file holds
the movie's frames' sound in order, a frame's worth for each frame. With the
Sound setting off, the same movie (which obeys SS_Sound) plays nothing.
Runs inside scripts/with-wine.sh (DISPLAY and WINEPREFIX set)."""

import os
import struct
import time
import unittest

from packed_saver import PUBLISHER, pack_saver, parse_options, run_tests
from test_display import place_cursor
from wine_process import run_wine, stop, wine

import sound_movie

ARGS = None
TITLE = "Sound Check"
SETTINGS_KEY = r"HKCU\Software\%s\%s" % (PUBLISHER, TITLE)
WINE_DRIVERS_KEY = r"HKCU\Software\Wine\Drivers"
MIX_RATE, MIX_CHANNELS = 44100, 2


def alsa_config(raw_file):
    """The default device writes 44.1 kHz 16-bit stereo into `raw_file`;
    the null device behind it plays at the pace of a real one."""
    return """pcm.!default {
    type plug
    slave { pcm "to_file" format S16_LE rate %d channels %d }
}
pcm.to_file {
    type file
    slave.pcm "null"
    file "%s"
    format "raw"
}
""" % (MIX_RATE, MIX_CHANNELS, raw_file)


def level_runs(samples):
    """(level, length) of each run of ten or more samples of one level
    (loudness, either sign): the steady halves of a square wave, without the
    single samples a resampler puts between them."""
    runs = []
    start = 0
    for i in range(1, len(samples) + 1):
        if i == len(samples) or abs(samples[i]) != abs(samples[start]):
            if i - start >= 10:
                runs.append((abs(samples[start]), i - start))
            start = i
    return runs


class SoundSaver(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = ARGS.work
        cls.saver = pack_saver(ARGS, TITLE, "tones.swf", sound_movie.sound_movie(), "Tones.scr")
        cls.raw = os.path.join(cls.work, "mixed.raw")
        cls.alsa_conf = os.path.join(cls.work, "asound.conf")
        with open(cls.alsa_conf, "w") as out:
            out.write(alsa_config(cls.raw))
        run_wine("reg", "add", WINE_DRIVERS_KEY, "/v", "Audio", "/d", "alsa", "/f")

    @classmethod
    def tearDownClass(cls):
        run_wine("reg", "delete", WINE_DRIVERS_KEY, "/v", "Audio", "/f")
        run_wine("reg", "delete", r"HKCU\Software\%s" % PUBLISHER, "/f")

    def play(self, sound_setting, heard_enough):
        """Runs the saver with the Sound setting given until what Wine's
        device played satisfies `heard_enough`, and returns those 16-bit
        samples (left and right in turn). The wait is for the sound, not the
        clock: Wine may take long to start on a busy machine."""
        run_wine("reg", "add", SETTINGS_KEY, "/v", "Sound", "/t", "REG_DWORD", "/d", str(sound_setting), "/f")
        if os.path.exists(self.raw):
            os.remove(self.raw)
        place_cursor(ARGS.cursor, 500, 400)
        saver = wine(self.saver, "/s", env={"ALSA_CONFIG_PATH": "/usr/share/alsa/alsa.conf:" + self.alsa_conf})
        samples = ()
        try:
            deadline = time.monotonic() + 60
            while time.monotonic() < deadline and saver.poll() is None and not heard_enough(samples):
                time.sleep(0.5)
                samples = self.played()
            self.assertIsNone(saver.poll(), "the saver ended by itself")
        finally:
            stop(saver)
        self.assertTrue(heard_enough(samples), "Wine's device did not play enough in a minute")
        return samples

    def played(self):
        if not os.path.exists(self.raw):
            return ()
        with open(self.raw, "rb") as raw:
            data = raw.read()
        return struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])

    def test_the_stream_plays_frame_after_frame_a_frame_of_sound_each(self):
        last_level = sound_movie.STEP * sound_movie.FRAMES
        frame_length = MIX_RATE // sound_movie.FRAME_RATE
        samples = self.play(1, lambda samples: len(samples) > 2 * frame_length * MIX_CHANNELS and
                            max(samples[-2 * frame_length * MIX_CHANNELS:]) == 0 and
                            last_level in samples)
        # Frame n's block holds a square wave of level STEP * (n + 1): each
        # level must come once, in frame order, and last one frame's time.
        # (A block's sound is a frame long whether the device plays at the
        # pace of a real one or, as ALSA's null device may, faster.)
        runs = level_runs(samples[::MIX_CHANNELS])
        order = [level for level, _ in runs if level]
        order = [level for i, level in enumerate(order) if i == 0 or order[i - 1] != level]
        self.assertEqual(order, [sound_movie.STEP * (frame + 1) for frame in range(sound_movie.FRAMES)],
                         "frames heard out of order, twice or not at all")
        for frame in range(sound_movie.FRAMES):
            level = sound_movie.STEP * (frame + 1)
            heard = sum(length for run_level, length in runs if run_level == level)
            # The straight line between the wave's two levels passes 0 once a
            # half period: those samples are not counted.
            self.assertGreaterEqual(heard, frame_length * 0.95, "frame %d was cut short" % frame)
            self.assertLessEqual(heard, frame_length, "frame %d was heard too long" % frame)

    def test_with_sound_off_the_movie_that_obeys_plays_nothing(self):
        samples = self.play(0, lambda samples: len(samples) >= 2 * MIX_RATE * MIX_CHANNELS)
        self.assertEqual(max(abs(sample) for sample in samples), 0)


def main():
    global ARGS
    ARGS, rest = parse_options()
    run_tests(rest)


if __name__ == "__main__":
    main()
