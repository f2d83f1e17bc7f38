#!/usr/bin/env python3
"""Generates the demo saver's content: small SWF movies and a BMP logo, all
drawn here from scratch, next to a copy of the manifest.

Usage: make_content.py OUTPUT_FOLDER
"""
import math
import shutil
import subprocess
import sys
from pathlib import Path

from swf_writer import (TWIPS, background, bitmap_fill, circle, color_transform_alpha, define_bits_lossless2,
                        define_morph_shape, define_shape4, define_sprite, gradient, gradient_box, line_style2, matrix,
                        movie, place, polygon, show_frame, solid)

WIDTH, HEIGHT = 640, 480
FRAMES = 120
CENTRE_X, CENTRE_Y = WIDTH * TWIPS // 2, HEIGHT * TWIPS // 2


def orbits():
    """Glowing spheres (radial gradients) orbit a turning ring (a stroke);
    each sphere is a sprite with a moon circling on its own timeline."""
    r = 36 * TWIPS
    sphere = define_shape4(1, [gradient(0x12, [(0, (255, 255, 255)), (110, (120, 200, 255)),
                                                 (255, (30, 60, 160, 0))], gradient_box(-r, -r, 2 * r, 2 * r))],
                           [], [circle(0, 0, r)])
    moon = define_shape4(2, [solid((255, 230, 150))], [], [circle(0, 0, 6 * TWIPS)])
    ring = define_shape4(3, [], [line_style2(4 * TWIPS, (255, 120, 90, 200))],
                         [polygon([(150 * TWIPS * math.cos(a * math.pi / 3), 150 * TWIPS * math.sin(a * math.pi / 3))
                                   for a in range(6)], fill1=0, line=1)])
    moon_frames = []
    for frame in range(24):
        angle = 2 * math.pi * frame / 24
        x, y = int(52 * TWIPS * math.cos(angle)), int(52 * TWIPS * math.sin(angle))
        moon_frames.append([place(2, 2 if frame == 0 else None, matrix(x, y), move=frame > 0)])
    sprite = define_sprite(10, [[place(1, 1, matrix())] + moon_frames[0]] + moon_frames[1:])
    tags = [background((12, 16, 40)), sphere, moon, ring, sprite]
    for frame in range(FRAMES):
        turn = 2 * math.pi * frame / FRAMES
        tags.append(place(1, 3 if frame == 0 else None, matrix(CENTRE_X, CENTRE_Y, 1.0, turn), move=frame > 0))
        for index in range(5):
            angle = turn + index * 2 * math.pi / 5
            x = CENTRE_X + int(210 * TWIPS * math.cos(angle))
            y = CENTRE_Y + int(150 * TWIPS * math.sin(angle))
            tags.append(place(2 + index, 10 if frame == 0 else None, matrix(x, y), move=frame > 0))
        tags.append(show_frame())
    return movie(tags, FRAMES, WIDTH, HEIGHT, rate=30)


def star_points(radius, inner, count):
    return [((radius if i % 2 == 0 else inner) * math.cos(i * math.pi / count - math.pi / 2),
             (radius if i % 2 == 0 else inner) * math.sin(i * math.pi / count - math.pi / 2)) for i in range(2 * count)]


def morph():
    """A square turns into a star and back (a morph shape), over a sky of a
    linear gradient."""
    sky = define_shape4(1, [gradient(0x10, [(0, (40, 20, 90)), (160, (200, 80, 120)), (255, (255, 190, 120))],
                                     gradient_box(0, 0, WIDTH * TWIPS, HEIGHT * TWIPS, math.pi / 2))], [],
                        [polygon([(0, 0), (WIDTH * TWIPS, 0), (WIDTH * TWIPS, HEIGHT * TWIPS), (0, HEIGHT * TWIPS)])])
    size = 110 * TWIPS
    # The square's outline has the star's eight corners' worth of edges.
    square = []
    for i in range(8):
        angle = i * math.pi / 4 - math.pi / 2
        scale = 1 / max(abs(math.cos(angle)), abs(math.sin(angle)))
        square.append((size * scale * math.cos(angle) * 0.75, size * scale * math.sin(angle) * 0.75))
    star = star_points(size * 1.3, size * 0.5, 4)
    shape = define_morph_shape(2, (230, 57, 70), (255, 209, 102),
                               polygon([(int(x), int(y)) for x, y in square]),
                               polygon([(int(x), int(y)) for x, y in star]))
    tags = [background((0, 0, 0)), sky, shape, place(1, 1, matrix())]
    for frame in range(FRAMES):
        phase = frame / FRAMES
        ratio = int(65535 * (0.5 - 0.5 * math.cos(2 * math.pi * phase)))
        turn = 2 * math.pi * phase
        tags.append(place(2, 2 if frame == 0 else None, matrix(CENTRE_X, CENTRE_Y, 1.0, turn), ratio=ratio,
                          move=frame > 0))
        tags.append(show_frame())
    return movie(tags, FRAMES, WIDTH, HEIGHT, rate=30)


def tile_pixels(size):
    """A translucent diamond pattern of two colours."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = abs(x - size / 2 + 0.5) + abs(y - size / 2 + 0.5)
            row.append((69, 123, 157, 255) if d < size / 3 else (241, 250, 238, 200) if d < size / 2 else (29, 53, 87, 255))
        rows.append(row)
    return rows


def tiles():
    """A turning square filled with a repeating bitmap, under stars drawn
    with thick strokes of square caps and bevel joins, fading in and out."""
    tile = define_bits_lossless2(1, 32, 32, tile_pixels(32))
    half = 260 * TWIPS
    floor = define_shape4(2, [bitmap_fill(1, matrix(0, 0, 2.0 * TWIPS))], [],
                          [polygon([(-half, -half), (half, -half), (half, half), (-half, half)])])
    star = define_shape4(3, [solid((255, 209, 102, 220))], [line_style2(5 * TWIPS, (230, 57, 70), cap=2, join=1)],
                         [polygon([(int(x), int(y)) for x, y in star_points(70 * TWIPS, 30 * TWIPS, 5)], line=1)])
    tags = [background((29, 53, 87)), tile, floor, star]
    for frame in range(FRAMES):
        phase = 2 * math.pi * frame / FRAMES
        tags.append(place(1, 2 if frame == 0 else None, matrix(CENTRE_X, CENTRE_Y, 1.0, phase / 4), move=frame > 0))
        for index in range(3):
            x = CENTRE_X + int((index - 1) * 180 * TWIPS)
            y = CENTRE_Y + int(60 * TWIPS * math.sin(phase + index))
            alpha = int(128 + 127 * math.sin(phase + index * 2))
            tags.append(place(2 + index, 3 if frame == 0 else None, matrix(x, y, 1.0, -phase + index),
                              cxform=color_transform_alpha((256, 256, 256, alpha), (0, 0, 0, 0)), move=frame > 0))
        tags.append(show_frame())
    return movie(tags, FRAMES, WIDTH, HEIGHT, rate=30)


def write_pictures(out):
    # ImageMagick draws the logo; nothing is taken from elsewhere. The
    # preview is a frame of the first movie, drawn by zvpack.
    subprocess.run(["convert", "-size", "200x100", "xc:#1d3557",
                    "-fill", "#e63946", "-draw", "rectangle 20,20 80,80",
                    "-fill", "#f1faee", "-draw", "circle 140,50 140,20",
                    "-type", "TrueColor", "BMP3:" + str(out / "logo.bmp")], check=True)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for number, make in enumerate((orbits, morph, tiles), start=1):
        (out / f"movie{number}.swf").write_bytes(make())
    (out / "credits.txt").write_text("Demo saver content, generated by make_content.py.\n")
    write_pictures(out)
    shutil.copy(Path(__file__).with_name("manifest.json"), out / "manifest.json")


if __name__ == "__main__":
    main()
