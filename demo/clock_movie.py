"""The clock movie: the time from Date, shown twice, in a field of the
device font _sans and in a field of the movie's own seven-segment digits.
Both fields are bound to the variable `time`, which frame 1 sets; frame 2
goes back to frame 1 (the saver plays a movie once, without looping it), so
the time is read again several times a second.

Run as a program it writes the movie to the path given."""
import sys

import swf_text as text
import swf_writer

BACKGROUND = (12, 20, 40)
DEVICE_COLOR = (255, 220, 96)
EMBEDDED_COLOR = (96, 230, 255)
WIDTH, HEIGHT = 640, 480
FIELD_WIDTH, FIELD_HEIGHT = 520, 120
DEVICE_Y, EMBEDDED_Y = 80, 260


def two_digits(method):
    """("" + (100 + d.method())).substr(1): the number with a leading zero."""
    return [
        text.push(1, 1, "", 100, 0, "d"), text.GET_VARIABLE, text.push(method), text.CALL_METHOD,
        text.ADD, text.ADD, text.push("substr"), text.CALL_METHOD,
    ]


def set_time():
    """time = hours + ":" + minutes + ":" + seconds, from a new Date."""
    actions = [text.push("d", 0, "Date"), text.NEW_OBJECT, text.SET_VARIABLE, text.push("time")]
    actions += two_digits("getHours") + [text.push(":"), text.ADD]
    actions += two_digits("getMinutes") + [text.ADD, text.push(":"), text.ADD]
    actions += two_digits("getSeconds") + [text.ADD, text.SET_VARIABLE]
    return text.do_action(actions)


def clock_movie():
    twips = swf_writer.TWIPS
    x = (WIDTH - FIELD_WIDTH) // 2 * twips
    tags = [
        swf_writer.background(BACKGROUND),
        text.define_font_name(1, "_sans"),
        text.define_digit_font(2, "ZelvioDigits"),
        text.define_edit_text(3, FIELD_WIDTH, FIELD_HEIGHT, 1, 96, DEVICE_COLOR, "time", outlines=False, align=2),
        text.define_edit_text(4, FIELD_WIDTH, FIELD_HEIGHT, 2, 96, EMBEDDED_COLOR, "time", outlines=True, align=2),
        set_time(),
        swf_writer.place(1, 3, swf_writer.matrix(x, DEVICE_Y * twips)),
        swf_writer.place(2, 4, swf_writer.matrix(x, EMBEDDED_Y * twips)),
        swf_writer.show_frame(),
        text.do_action([text.goto_and_play(1)]),
        swf_writer.show_frame(),
    ]
    return swf_writer.movie(tags, 2, WIDTH, HEIGHT, rate=4)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(clock_movie())
