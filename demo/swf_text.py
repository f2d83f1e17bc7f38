"""Text for the project's movies, beside swf_writer: an embedded font of
seven-segment digits (DefineFont3), text fields (DefineEditText) and the few
ActionScript actions that a frame script of the demo needs (DoAction)."""
import struct

import swf_writer

EM = 20480  # DefineFont3 units per em
DIGIT_WIDTH = 10240
DIGIT_HEIGHT = 15360
STROKE = 1800
ADVANCE = 12800

# Segments lit for each digit: top, upper right, lower right, bottom, lower
# left, upper left, middle.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def _box(x0, y0, x1, y1):
    """A rectangle filled by the glyph's one fill style (fill style 0 = 1)."""
    path = swf_writer.Path().move(x0, y0, fill0=1)
    for x, y in ((x1, y0), (x1, y1), (x0, y1), (x0, y0)):
        path.line(x, y)
    return path


def _segment_boxes(segments):
    """The lit segments as boxes that never overlap, so that no fill rule
    can open a hole where two of them meet."""
    w, h, t = DIGIT_WIDTH, DIGIT_HEIGHT, STROKE
    mid = -h // 2
    boxes = {
        "a": (0, -h, w, -h + t), "g": (0, mid - t // 2, w, mid + t // 2), "d": (0, -t, w, 0),
        "f": (0, -h + t, t, mid - t // 2), "b": (w - t, -h + t, w, mid - t // 2),
        "e": (0, mid + t // 2, t, -t), "c": (w - t, mid + t // 2, w, -t),
    }
    return [_box(*boxes[s]) for s in segments]


def _colon_boxes():
    x0, x1 = DIGIT_WIDTH // 2 - STROKE // 2, DIGIT_WIDTH // 2 + STROKE // 2
    upper, lower = -DIGIT_HEIGHT * 3 // 4, -DIGIT_HEIGHT // 4
    return [_box(x0, upper - STROKE // 2, x1, upper + STROKE // 2),
            _box(x0, lower - STROKE // 2, x1, lower + STROKE // 2)]


def define_digit_font(font_id, name):
    """DefineFont3 with layout: the digits 0 to 9 and ':'."""
    codes = sorted(SEGMENTS) + [":"]
    glyphs = [swf_writer.shape_records(_segment_boxes(SEGMENTS[c]) if c in SEGMENTS else _colon_boxes(), 1, 0)
              for c in codes]
    offsets, at = [], 2 * (len(glyphs) + 1)
    for glyph in glyphs:
        offsets.append(at)
        at += len(glyph)
    table = struct.pack("<%dH" % len(offsets), *offsets) + struct.pack("<H", at) + b"".join(glyphs)
    encoded = name.encode("utf-8")
    body = struct.pack("<HBBB", font_id, 0x80 | 0x04, 0, len(encoded)) + encoded
    body += struct.pack("<H", len(codes)) + table
    body += b"".join(struct.pack("<H", ord(c)) for c in codes)
    body += struct.pack("<hhh", DIGIT_HEIGHT + 1024, 2048, 0)
    body += struct.pack("<%dh" % len(codes), *[ADVANCE] * len(codes))
    body += swf_writer.rect(0, DIGIT_WIDTH, -DIGIT_HEIGHT, 0) * len(codes)
    body += struct.pack("<H", 0)  # no kerning pairs
    return swf_writer.tag(75, body)


def define_font_name(font_id, name):
    """DefineFont2 without glyphs: a device font that fields name by its id."""
    encoded = name.encode("utf-8")
    body = struct.pack("<HBBB", font_id, 0, 0, len(encoded)) + encoded + struct.pack("<HH", 0, 2)
    return swf_writer.tag(48, body)


def define_edit_text(field_id, width, height, font_id, size, color, variable, outlines, align=0):
    """A read-only DefineEditText bound to `variable` (sizes in pixels),
    drawn with the font `font_id`: its outlines, or the device font it names."""
    twips = swf_writer.TWIPS
    flags = 0x08 | 0x04 | 0x01  # read-only, colour, font
    more = 0x20 | 0x10 | (0x01 if outlines else 0)  # layout, not selectable, outlines
    body = struct.pack("<H", field_id) + swf_writer.rect(0, width * twips, 0, height * twips)
    body += bytes([flags, more]) + struct.pack("<HH", font_id, size * twips) + swf_writer.rgba(color)
    body += bytes([align]) + struct.pack("<HHHh", 0, 0, 0, 0)
    body += variable.encode("utf-8") + b"\0"
    return swf_writer.tag(37, body)


# ActionScript: a frame script is a list of these, ended by do_action.

def push(*values):
    data = b""
    for v in values:
        if isinstance(v, str):
            data += b"\x00" + v.encode("utf-8") + b"\0"
        else:
            data += b"\x07" + struct.pack("<i", v)
    return b"\x96" + struct.pack("<H", len(data)) + data


def goto_and_play(frame):
    """Frames count from 1, as scripts count them."""
    return b"\x81" + struct.pack("<HH", 2, frame - 1) + b"\x06"


GET_VARIABLE = b"\x1c"
SET_VARIABLE = b"\x1d"
NEW_OBJECT = b"\x40"
CALL_METHOD = b"\x52"
ADD = b"\x47"


def do_action(actions):
    return swf_writer.tag(12, b"".join(actions) + b"\0")
