"""A movie with a stream sound whose level tells which frame fed it, and
which obeys the saver's SS_Sound: when the user turned sounds off (2), its
first frame sets the whole movie's volume to 0."""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "demo"))
import swf_text  # noqa: E402  (the project's own movie writer, beside the demo)
import swf_writer  # noqa: E402

RATE = 22050
FRAME_RATE = 10
FRAMES = 40
SAMPLES_PER_FRAME = RATE // FRAME_RATE
STEP = 500  # frame n (from 0) carries a square wave of level STEP * (n + 1)
PERIOD = 50  # samples: 441 Hz


def frame_samples(frame):
    level = STEP * (frame + 1)
    return [level if (i // (PERIOD // 2)) % 2 == 0 else -level for i in range(SAMPLES_PER_FRAME)]


def mute_unless_sound_on():
    """if (SS_Sound == 2) new Sound().setVolume(0);"""
    mute = (swf_text.push(0, 1, 0, "Sound") + swf_text.NEW_OBJECT + swf_text.push("setVolume") +
            swf_text.CALL_METHOD + b"\x17")
    test = swf_text.push("SS_Sound") + swf_text.GET_VARIABLE + swf_text.push(2) + b"\x49\x12"
    return swf_text.do_action([test, b"\x9d" + struct.pack("<Hh", 2, len(mute)), mute])


def sound_movie():
    tags = [swf_writer.background((0, 0, 0)), swf_writer.sound_stream_head(RATE, SAMPLES_PER_FRAME),
            mute_unless_sound_on()]
    for frame in range(FRAMES):
        tags += [swf_writer.sound_stream_block(frame_samples(frame)), swf_writer.show_frame()]
    return swf_writer.movie(tags, FRAMES, rate=FRAME_RATE)


if __name__ == "__main__":
    sys.stdout.buffer.write(sound_movie())
