"""The private test display of the whole-program tests: screenshots, and the
pointer as X and Wine both see it. DISPLAY comes from scripts/with-wine.sh."""
import subprocess

from wine_process import WINE


def screenshot(path):
    subprocess.check_call(["import", "-window", "root", path])


def brightest(path, left, top, width, height):
    """The brightest value (0 to 1) in a rectangle of a screenshot."""
    value = subprocess.check_output(["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, left, top),
                                     "+repage", "-format", "%[fx:maxima]", "info:"])
    return float(value)


def pixel(path, x, y):
    """The colour (r, g, b), 0 to 255 each, of one pixel of a screenshot."""
    text = subprocess.check_output(["convert", path, "-crop", "1x1+%d+%d" % (x, y), "+repage", "-depth", "8",
                                    "txt:-"], text=True)
    # The last line reads like "0,0: (192,32,16)  #C02010  srgb(192,32,16)".
    values = text.strip().splitlines()[-1].split("(")[1].split(")")[0].split(",")
    return tuple(int(float(v)) for v in values[:3])


def place_cursor(cursor_tool, x, y):
    """Puts X's pointer and Wine's own cursor at one known place, so that a
    saver measures the moves that follow from there."""
    subprocess.check_call(["xdotool", "mousemove", str(x), str(y)])
    subprocess.check_call([WINE, cursor_tool, "set", str(x), str(y)])


def move_pointer(x, y):
    subprocess.check_call(["xdotool", "mousemove", str(x), str(y)])
