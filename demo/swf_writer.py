"""A small SWF writer for the demo saver's movies: shapes with solid,
gradient and bitmap fills, strokes, morph shapes, sprites and lossless
bitmaps, placed frame by frame. Coordinates are in twips (1/20 pixel).
"""
import math
import struct
import zlib

TWIPS = 20


class BitWriter:
    """Writes SWF bit fields: most significant bit first, byte-aligned at the end."""

    def __init__(self):
        self.bits = []

    def unsigned(self, value, width):
        self.bits += [(value >> (width - 1 - i)) & 1 for i in range(width)]

    def signed(self, value, width):
        self.unsigned(value & ((1 << width) - 1), width)

    def data(self):
        padded = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(int("".join(map(str, padded[i:i + 8])), 2) for i in range(0, len(padded), 8))


def signed_width(*values):
    """Bits needed to hold every value as a signed field."""
    return max(max(abs(v).bit_length() + 1 for v in values), 1)


def rect(xmin, xmax, ymin, ymax):
    bits = BitWriter()
    width = signed_width(xmin, xmax, ymin, ymax)
    bits.unsigned(width, 5)
    for v in (xmin, xmax, ymin, ymax):
        bits.signed(v, width)
    return bits.data()


def fixed16(value):
    return int(round(value * 65536))


def matrix(x=0, y=0, scale=1.0, angle=0.0, scale_y=None):
    """A MATRIX record: scale, then rotate by `angle` radians, then move."""
    sx = scale
    sy = scale if scale_y is None else scale_y
    a, d = fixed16(sx * math.cos(angle)), fixed16(sy * math.cos(angle))
    b, c = fixed16(sx * math.sin(angle)), fixed16(-sy * math.sin(angle))
    bits = BitWriter()
    if (a, d) != (65536, 65536):
        bits.unsigned(1, 1)
        width = signed_width(a, d)
        bits.unsigned(width, 5)
        bits.signed(a, width)
        bits.signed(d, width)
    else:
        bits.unsigned(0, 1)
    if (b, c) != (0, 0):
        bits.unsigned(1, 1)
        width = signed_width(b, c)
        bits.unsigned(width, 5)
        bits.signed(b, width)
        bits.signed(c, width)
    else:
        bits.unsigned(0, 1)
    width = signed_width(x, y)
    bits.unsigned(width, 5)
    bits.signed(x, width)
    bits.signed(y, width)
    return bits.data()


def color_transform_alpha(mult, add):
    """CXFORMWITHALPHA with both multiply (8.8) and add terms, r g b a each."""
    bits = BitWriter()
    bits.unsigned(1, 1)
    bits.unsigned(1, 1)
    width = signed_width(*mult, *add)
    bits.unsigned(width, 4)
    for v in mult:
        bits.signed(v, width)
    for v in add:
        bits.signed(v, width)
    return bits.data()


def tag(code, body):
    if len(body) < 63:
        return struct.pack("<H", code << 6 | len(body)) + body
    return struct.pack("<HI", code << 6 | 63, len(body)) + body


def rgba(color):
    return bytes(color) if len(color) == 4 else bytes(color) + b"\xff"


# Fill styles (for DefineShape3 and later: colours with alpha).
def solid(color):
    return b"\x00" + rgba(color)


def gradient(kind, stops, mat, spread=0, interpolation=0):
    """kind 0x10 linear, 0x12 radial; stops are (ratio, colour)."""
    body = bytes([kind]) + mat
    body += bytes([spread << 6 | interpolation << 4 | len(stops)])
    for ratio, color in stops:
        body += bytes([ratio]) + rgba(color)
    return body


def gradient_box(x, y, width, height, angle=0.0):
    """The matrix that maps the gradient square onto a box of twips."""
    return matrix(x + width // 2, y + height // 2, width / 32768, angle, height / 32768)


def bitmap_fill(bitmap_id, mat, repeat=True, smooth=True):
    kind = (0x40 if repeat else 0x41) + (0 if smooth else 2)
    return bytes([kind]) + struct.pack("<H", bitmap_id) + mat


def line_style2(width, color, cap=0, join=0):
    """LINESTYLE2 with a solid colour: cap 0 round, 1 none, 2 square; join 0 round, 1 bevel."""
    # First byte: start cap, join, fill and scaling flags; second: end cap.
    flags = cap << 6 | join << 4 | cap << 8
    return struct.pack("<HH", width, flags) + rgba(color)


class Path:
    """A shape's outline as edges: move, line and quadratic curve steps."""

    def __init__(self):
        self.steps = []

    def move(self, x, y, fill0=0, fill1=0, line=0):
        self.steps.append(("move", int(x), int(y), fill0, fill1, line))
        return self

    def line(self, x, y):
        self.steps.append(("line", int(x), int(y)))
        return self

    def curve(self, cx, cy, x, y):
        self.steps.append(("curve", int(cx), int(cy), int(x), int(y)))
        return self


def polygon(points, fill1=1, line=0):
    path = Path().move(*points[0], fill1=fill1, line=line)
    for point in points[1:] + points[:1]:
        path.line(*point)
    return path


def circle(cx, cy, radius, fill1=1, line=0):
    """A circle of eight quadratic curves."""
    path = Path().move(cx + radius, cy, fill1=fill1, line=line)
    control = radius / math.cos(math.pi / 8)
    for i in range(8):
        mid = (i + 0.5) * math.pi / 4
        end = (i + 1) * math.pi / 4
        path.curve(cx + control * math.cos(mid), cy + control * math.sin(mid),
                   cx + radius * math.cos(end), cy + radius * math.sin(end))
    return path


def shape_records(paths, fill_bits, line_bits, styles_per_move=True):
    bits = BitWriter()
    bits.unsigned(fill_bits, 4)
    bits.unsigned(line_bits, 4)
    x = y = 0
    for path in paths:
        for step in path.steps:
            if step[0] == "move":
                _, nx, ny, fill0, fill1, line = step
                bits.unsigned(0, 1)
                bits.unsigned(0b01111 if styles_per_move else 0b00001, 5)  # line, fill1, fill0, move
                width = signed_width(nx, ny)
                bits.unsigned(width, 5)
                bits.signed(nx, width)
                bits.signed(ny, width)
                if styles_per_move:
                    bits.unsigned(fill0, fill_bits)
                    bits.unsigned(fill1, fill_bits)
                    bits.unsigned(line, line_bits)
                x, y = nx, ny
            elif step[0] == "line":
                dx, dy = step[1] - x, step[2] - y
                width = max(signed_width(dx, dy), 2)
                bits.unsigned(1, 1)
                bits.unsigned(1, 1)
                bits.unsigned(width - 2, 4)
                bits.unsigned(1, 1)  # general line
                bits.signed(dx, width)
                bits.signed(dy, width)
                x, y = step[1], step[2]
            else:
                cdx, cdy = step[1] - x, step[2] - y
                adx, ady = step[3] - step[1], step[4] - step[2]
                width = max(signed_width(cdx, cdy, adx, ady), 2)
                bits.unsigned(1, 1)
                bits.unsigned(0, 1)
                bits.unsigned(width - 2, 4)
                for v in (cdx, cdy, adx, ady):
                    bits.signed(v, width)
                x, y = step[3], step[4]
    bits.unsigned(0, 6)  # end of shape
    return bits.data()


def style_count(count):
    return bytes([count]) if count < 255 else b"\xff" + struct.pack("<H", count)


def bounds_of(paths, margin=0):
    xs = [s[i] for p in paths for s in p.steps for i in range(1, len(s) - (3 if s[0] == "move" else 0), 2)]
    ys = [s[i] for p in paths for s in p.steps for i in range(2, len(s) - (3 if s[0] == "move" else 0), 2)]
    return rect(min(xs) - margin, max(xs) + margin, min(ys) - margin, max(ys) + margin)


def define_shape4(shape_id, fills, lines, paths):
    """DefineShape4: RGBA colours, LINESTYLE2 strokes, even-odd fill."""
    margin = max([struct.unpack("<H", line[:2])[0] for line in lines] or [0])
    with_strokes = bounds_of(paths, margin)
    body = struct.pack("<H", shape_id) + with_strokes + bounds_of(paths) + (b"\x01" if lines else b"\x00")
    body += style_count(len(fills)) + b"".join(fills)
    body += style_count(len(lines)) + b"".join(lines)
    body += shape_records(paths, signed_width(len(fills)) - 1 or 1, signed_width(len(lines)) - 1 or 1)
    return tag(83, body)


def define_morph_shape(shape_id, start_fill, end_fill, start_path, end_path):
    """DefineMorphShape with one gradient-free solid fill morphing between two
    outlines of the same edges (lines and curves in the same order)."""
    start = shape_records([start_path], 1, 0)
    end = shape_records([_without_styles(end_path)], 0, 0, styles_per_move=False)
    fills = style_count(1) + b"\x00" + rgba(start_fill) + rgba(end_fill)
    lines = style_count(0)
    offset_body = fills + lines + start
    body = struct.pack("<H", shape_id) + bounds_of([start_path]) + bounds_of([end_path])
    body += struct.pack("<I", len(offset_body)) + offset_body + end
    return tag(46, body)


def _without_styles(path):
    copy = Path()
    copy.steps = [s if s[0] != "move" else ("move", s[1], s[2], 0, 0, 0) for s in path.steps]
    return copy


def define_bits_lossless2(bitmap_id, width, height, pixels):
    """DefineBitsLossless2, format 5: `pixels` rows of (r, g, b, a), premultiplied here."""
    raw = bytearray()
    for row in pixels:
        for r, g, b, a in row:
            raw += bytes([a, r * a // 255, g * a // 255, b * a // 255])
    body = struct.pack("<HBHH", bitmap_id, 5, width, height) + zlib.compress(bytes(raw), 9)
    return tag(36, body)


def place(depth, character=None, mat=None, ratio=None, cxform=None, move=False, name=None):
    """PlaceObject2: a new character at `depth`, or a change of the one there;
    `name` is the instance name scripts know it by."""
    flags = (0x01 if move else 0) | (0x02 if character is not None else 0)
    flags |= (0x04 if mat is not None else 0) | (0x08 if cxform is not None else 0)
    flags |= (0x10 if ratio is not None else 0) | (0x20 if name is not None else 0)
    body = bytes([flags]) + struct.pack("<H", depth)
    if character is not None:
        body += struct.pack("<H", character)
    if mat is not None:
        body += mat
    if cxform is not None:
        body += cxform
    if ratio is not None:
        body += struct.pack("<H", ratio)
    if name is not None:
        body += name.encode("utf-8") + b"\0"
    return tag(26, body)


def show_frame():
    return tag(1, b"")


def define_sprite(sprite_id, frames):
    """DefineSprite whose frames are lists of control tags."""
    body = b"".join(b"".join(frame) + show_frame() for frame in frames)
    return tag(39, struct.pack("<HH", sprite_id, len(frames)) + body + tag(0, b""))


# Stream sound of 16-bit mono samples, stored uncompressed (little-endian).
_PCM_RATE_CODES = {5512: 0, 11025: 1, 22050: 2, 44100: 3}


def sound_stream_head(rate, samples_per_frame):
    """SoundStreamHead2 for 16-bit mono uncompressed samples at `rate`."""
    layout = _PCM_RATE_CODES[rate] << 2 | 1 << 1
    return tag(45, bytes([layout, 3 << 4 | layout]) + struct.pack("<H", samples_per_frame))


def sound_stream_block(samples):
    return tag(19, struct.pack("<%dh" % len(samples), *samples))


def background(rgb):
    return tag(9, bytes(rgb))


def movie(tags, frame_count, width=640, height=480, rate=24, version=8):
    """A whole movie; `tags` holds definitions, placements and ShowFrames."""
    body = tag(69, struct.pack("<I", 0)) + b"".join(tags) + tag(0, b"")
    header_rest = rect(0, width * TWIPS, 0, height * TWIPS) + struct.pack("<HH", rate << 8, frame_count)
    length = 8 + len(header_rest) + len(body)
    return b"FWS" + bytes([version]) + struct.pack("<I", length) + header_rest + body
