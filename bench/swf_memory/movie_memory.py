#!/usr/bin/env python3
"""Peak memory of the player per loaded movie, against the movie's size.

For each movie, swfplay loads it and draws its first frame; the peak
resident memory of that run, less the peak of a run on an empty movie (the
program's own code and buffers, and the picture of the same size), is what
the movie costs. It is printed beside the movie's decompressed size (the
length its header gives) and as a ratio of the two.

    bench/swf_memory/movie_memory.py SWFPLAY MOVIE.swf...
"""

import os
import struct
import subprocess
import sys
import tempfile


def decompressed_size(path):
    with open(path, "rb") as file:
        header = file.read(8)
    if len(header) < 8 or header[:3] not in (b"FWS", b"CWS", b"ZWS"):
        raise ValueError(f"{path}: not a movie")
    return struct.unpack("<I", header[4:8])[0]


def peak_kilobytes(swfplay, movie, size):
    arguments = ["/usr/bin/time", "-f", "%M", swfplay, movie, "--frames", "1", "--size", size]
    run = subprocess.run(arguments, capture_output=True, text=True, check=False)
    return int(run.stderr.strip().splitlines()[-1])


def empty_movie(folder):
    """Version 8, 550 x 400, one frame: a header, ShowFrame and End."""
    # The stage RECT: 15-bit fields, 0..11000 by 0..8000 twips.
    bits = "01111" + format(0, "015b") + format(11000, "015b") + format(0, "015b") + format(8000, "015b")
    bits += "0" * (-len(bits) % 8)
    rect = int(bits, 2).to_bytes(len(bits) // 8, "big")
    tags = struct.pack("<HH", 0x0C00, 1) + struct.pack("<H", 1 << 6) + struct.pack("<H", 0)
    payload = rect + tags
    data = b"FWS" + bytes([8]) + struct.pack("<I", 8 + len(payload)) + payload
    path = os.path.join(folder, "empty.swf")
    with open(path, "wb") as file:
        file.write(data)
    return path


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    swfplay, movies = argv[1], argv[2:]
    # Every run draws at one size, so the picture's memory cancels out.
    size = "1280x720"
    with tempfile.TemporaryDirectory() as folder:
        baseline = peak_kilobytes(swfplay, empty_movie(folder), size)
    print(f"movie memory: empty movie at {size}: {baseline} KB peak (subtracted below)")
    for movie in movies:
        movie_kb = decompressed_size(movie) / 1024
        extra = max(0, peak_kilobytes(swfplay, movie, size) - baseline)
        name = os.path.join(os.path.basename(os.path.dirname(movie)), os.path.basename(movie))
        print(f"movie memory: {name}: {movie_kb:.0f} KB decompressed, "
              f"{extra} KB peak once loaded, ratio {extra / max(movie_kb, 1):.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
