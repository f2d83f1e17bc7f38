"""Writing PNG pictures, for the runner's own tests and the stand-in player:
RGBA, 8 bits a channel, each row filtered as asked, so that reading every
filter can be checked."""

import struct
import zlib


def encode_png(width, height, rgba, filters=(0,)):
    """rgba: width * height * 4 bytes from the top row down; row y uses
    filters[y % len(filters)]."""
    stride = width * 4
    raw = bytearray()
    previous = bytes(stride)
    for y in range(height):
        row = rgba[y * stride : (y + 1) * stride]
        kind = filters[y % len(filters)]
        raw.append(kind)
        raw += _filter(row, previous, kind)
        previous = row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + _chunk(b"IHDR", header)
        + _chunk(b"IDAT", zlib.compress(bytes(raw)))
        + _chunk(b"IEND", b"")
    )


def _filter(row, previous, kind):
    out = bytearray()
    for i, value in enumerate(row):
        left = row[i - 4] if i >= 4 else 0
        up = previous[i]
        upper_left = previous[i - 4] if i >= 4 else 0
        predicted = (0, left, up, (left + up) // 2, _paeth(left, up, upper_left))[kind]
        out.append((value - predicted) & 0xFF)
    return out


def _paeth(left, up, upper_left):
    estimate = left + up - upper_left
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - upper_left))
    if distances[0] <= distances[1] and distances[0] <= distances[2]:
        return left
    return up if distances[1] <= distances[2] else upper_left


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
