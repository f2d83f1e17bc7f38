"""Reading PNG pictures into RGBA pixels with the standard library alone.

Takes what the reference pictures and the player write: every colour type,
bit depths 1 to 8 (16 is cut to its high byte). Adam7-interlaced pictures
are refused with a clear message.
"""

import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"
_CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class PngError(ValueError):
    pass


class Picture:
    """Width, height and RGBA bytes, row after row from the top."""

    def __init__(self, width, height, rgba):
        self.width = width
        self.height = height
        self.rgba = rgba

    def pixel(self, x, y):
        at = (y * self.width + x) * 4
        return tuple(self.rgba[at : at + 4])


def read_png(path):
    with open(path, "rb") as file:
        return decode_png(file.read())


def decode_png(data):
    if not data.startswith(_SIGNATURE):
        raise PngError("not a PNG file")
    header, palette, transparency, compressed = _read_chunks(data)
    width, height, depth, colour, interlace = header
    if colour not in _CHANNELS or depth not in (1, 2, 4, 8, 16):
        raise PngError(f"unknown PNG format: colour type {colour}, depth {depth}")
    if interlace:
        raise PngError("interlaced PNG pictures are not read")
    try:
        raw = zlib.decompress(compressed)
    except zlib.error as error:
        raise PngError(f"damaged PNG data: {error}") from None
    bits_per_pixel = _CHANNELS[colour] * depth
    rows = _unfilter(raw, width, height, bits_per_pixel)
    rgba = bytearray()
    for row in rows:
        samples = _samples(row, width * _CHANNELS[colour], depth)
        rgba += _to_rgba(samples, colour, depth, palette, transparency)
    return Picture(width, height, bytes(rgba))


def _read_chunks(data):
    at = len(_SIGNATURE)
    header = None
    palette = b""
    transparency = None
    compressed = bytearray()
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + length]
        if len(body) != length:
            raise PngError("the PNG file is cut short")
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            header = (width, height, depth, colour, interlace)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
        at += 12 + length
    if header is None:
        raise PngError("the PNG file has no header")
    return header, palette, transparency, bytes(compressed)


def _unfilter(raw, width, height, bits_per_pixel):
    stride = (width * bits_per_pixel + 7) // 8
    step = max(1, bits_per_pixel // 8)  # bytes to the same byte of the pixel on the left
    if len(raw) < height * (stride + 1):
        raise PngError("the PNG data is shorter than its picture")
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1 : start + 1 + stride])
        if kind == 1:
            for i in range(step, stride):
                row[i] = (row[i] + row[i - step]) & 0xFF
        elif kind == 2:
            row = _add_bytes(row, previous)
        elif kind == 3:
            for i in range(stride):
                left = row[i - step] if i >= step else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            _unpaeth(row, previous, step)
        elif kind != 0:
            raise PngError(f"unknown PNG filter {kind} in row {y}")
        rows.append(row)
        previous = row
    return rows


def _add_bytes(row, previous):
    """Adds two rows byte by byte, modulo 256, in a few big-number steps: the
    low seven bits of each byte add without reaching the next byte, and the
    top bit is the exclusive or of the two top bits and that carry."""
    size = len(row)
    low_bits = int.from_bytes(b"\x7f" * size, "little")
    a = int.from_bytes(row, "little")
    b = int.from_bytes(previous, "little")
    total = ((a & low_bits) + (b & low_bits)) ^ ((a ^ b) & ~low_bits)
    return bytearray(total.to_bytes(size, "little"))


def _unpaeth(row, previous, step):
    for i in range(step):
        row[i] = (row[i] + previous[i]) & 0xFF
    for i in range(step, len(row)):
        left = row[i - step]
        up = previous[i]
        upper_left = previous[i - step]
        estimate = left + up - upper_left
        to_left = abs(estimate - left)
        to_up = abs(estimate - up)
        to_upper_left = abs(estimate - upper_left)
        if to_left <= to_up and to_left <= to_upper_left:
            row[i] = (row[i] + left) & 0xFF
        elif to_up <= to_upper_left:
            row[i] = (row[i] + up) & 0xFF
        else:
            row[i] = (row[i] + upper_left) & 0xFF


def _samples(row, count, depth):
    if depth == 8:
        return row[:count]
    if depth == 16:
        return row[0 : count * 2 : 2]
    per_byte = 8 // depth
    mask = (1 << depth) - 1
    return [(row[i // per_byte] >> (8 - depth * (i % per_byte + 1))) & mask for i in range(count)]


def _to_rgba(samples, colour, depth, palette, transparency):
    out = bytearray()
    if colour == 3:
        alphas = transparency or b""
        for index in samples:
            if 3 * index + 3 > len(palette):
                raise PngError(f"palette index {index} beyond the palette")
            out += palette[3 * index : 3 * index + 3]
            out.append(alphas[index] if index < len(alphas) else 255)
        return out
    scale = 255 // ((1 << min(depth, 8)) - 1)  # widens grey levels of small depths
    if colour == 0:
        for grey in samples:
            out += bytes((grey * scale,) * 3) + b"\xff"
    elif colour == 4:
        for i in range(0, len(samples), 2):
            out += bytes((samples[i],) * 3) + bytes((samples[i + 1],))
    elif colour == 2:
        for i in range(0, len(samples), 3):
            out += bytes(samples[i : i + 3]) + b"\xff"
    else:
        out += bytes(samples)
    return out
