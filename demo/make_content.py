#!/usr/bin/env python3
"""Generates the demo saver's content: small SWF movies, a JPEG preview and
a BMP logo, all drawn here from scratch, next to a copy of the manifest.

Usage: make_content.py OUTPUT_FOLDER
"""
import math
import shutil
import struct
import subprocess
import sys
from pathlib import Path

TWIPS = 20  # SWF coordinates are in twentieths of a pixel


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


def translate_matrix(x, y):
    bits = BitWriter()
    bits.unsigned(0, 1)  # no scale
    bits.unsigned(0, 1)  # no rotate
    width = signed_width(x, y)
    bits.unsigned(width, 5)
    bits.signed(x, width)
    bits.signed(y, width)
    return bits.data()


def tag(code, body):
    if len(body) < 63:
        return struct.pack("<H", code << 6 | len(body)) + body
    return struct.pack("<HI", code << 6 | 63, len(body)) + body


def square_shape(shape_id, size, rgb):
    """DefineShape: one solid square of `size` twips with its corner at 0,0."""
    body = struct.pack("<H", shape_id) + rect(0, size, 0, size)
    body += bytes([1, 0x00]) + bytes(rgb)  # one solid fill style
    body += bytes([0])                      # no line styles
    bits = BitWriter()
    bits.unsigned(1, 4)  # fill style index bits
    bits.unsigned(0, 4)  # line style index bits
    # Style change: move to 0,0 and pick fill style 1.
    bits.unsigned(0, 1)
    bits.unsigned(0b00101, 5)  # new styles 0, line 0, fill1 1, fill0 0, move 1
    width = signed_width(size)
    bits.unsigned(width, 5)
    bits.signed(0, width)
    bits.signed(0, width)
    bits.unsigned(1, 1)  # fill style 1
    for dx, dy in ((size, 0), (0, size), (-size, 0), (0, -size)):
        bits.unsigned(1, 1)  # edge record
        bits.unsigned(1, 1)  # straight
        width = signed_width(dx, dy)
        bits.unsigned(width - 2, 4)
        if dx and dy:
            bits.unsigned(1, 1)
            bits.signed(dx, width)
            bits.signed(dy, width)
        else:
            bits.unsigned(0, 1)                 # not a general line
            bits.unsigned(1 if dy else 0, 1)    # vertical?
            bits.signed(dy or dx, width)
    bits.unsigned(0, 6)  # end of shape
    return tag(2, body + bits.data())


def movie(background, squares, frames, width=640, height=480, rate=24):
    """An SWF 6 movie: coloured squares gliding along circles."""
    body = tag(9, bytes(background))
    for index, (rgb, _) in enumerate(squares, start=1):
        body += square_shape(index, 60 * TWIPS, rgb)
    for frame in range(frames):
        for index, (_, phase) in enumerate(squares, start=1):
            angle = 2 * math.pi * frame / frames + phase
            x = int((width / 2 - 30 + 180 * math.cos(angle)) * TWIPS)
            y = int((height / 2 - 30 + 140 * math.sin(angle)) * TWIPS)
            flags = 0x06 if frame == 0 else 0x05  # place new / move existing
            place = bytes([flags]) + struct.pack("<H", index)
            if frame == 0:
                place += struct.pack("<H", index)
            body += tag(26, place + translate_matrix(x, y))
        body += tag(1, b"")
    body += tag(0, b"")
    header_rest = rect(0, width * TWIPS, 0, height * TWIPS) + struct.pack("<HH", rate << 8, frames)
    length = 8 + len(header_rest) + len(body)
    return b"FWS" + bytes([6]) + struct.pack("<I", length) + header_rest + body


def write_pictures(out):
    # ImageMagick draws both pictures; nothing is taken from elsewhere.
    subprocess.run(["convert", "-size", "152x112", "gradient:#1d3557-#457b9d",
                    "-fill", "#f1faee", "-draw", "circle 76,56 76,26",
                    "-quality", "90", str(out / "preview.jpg")], check=True)
    subprocess.run(["convert", "-size", "200x100", "xc:#1d3557",
                    "-fill", "#e63946", "-draw", "rectangle 20,20 80,80",
                    "-fill", "#f1faee", "-draw", "circle 140,50 140,20",
                    "-type", "TrueColor", "BMP3:" + str(out / "logo.bmp")], check=True)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    palettes = [
        ((16, 24, 48), [((230, 57, 70), 0.0), ((241, 250, 238), math.pi)]),
        ((10, 40, 30), [((168, 218, 220), 0.0), ((69, 123, 157), 2.1), ((244, 162, 97), 4.2)]),
        ((40, 10, 40), [((255, 209, 102), 0.0), ((6, 214, 160), 1.6)]),
    ]
    for number, (background, squares) in enumerate(palettes, start=1):
        (out / f"movie{number}.swf").write_bytes(movie(background, squares, frames=96))
    (out / "credits.txt").write_text("Demo saver content, generated by make_content.py.\n")
    write_pictures(out)
    shutil.copy(Path(__file__).with_name("manifest.json"), out / "manifest.json")


if __name__ == "__main__":
    main()
