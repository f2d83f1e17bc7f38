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


def place_cursor(cursor_tool, x, y):
    """Puts X's pointer and Wine's own cursor at one known place, so that a
    saver measures the moves that follow from there."""
    subprocess.check_call(["xdotool", "mousemove", str(x), str(y)])
    subprocess.check_call([WINE, cursor_tool, "set", str(x), str(y)])


def move_pointer(x, y):
    subprocess.check_call(["xdotool", "mousemove", str(x), str(y)])
