#!/usr/bin/env python3
"""A stand-in for the command-line movie player, for the runner's own tests.

Its "movie" is a JSON text saying what to do: {"trace": TEXT, "exit": CODE,
"sleep": SECONDS, "picture": [WIDTH, HEIGHT, [R, G, B, A]], "ticks": [PICTURE,
...], "trace_input": true} (every key optional; "ticks" are the pictures of
frames 1, 2, ...; the last traces the recorded input it is given). It takes the player's arguments and writes the trace and the
picture where they ask.
"""

import argparse
import json
import sys
import time

from png_encode import encode_png


def write_picture(path, picture):
    width, height, colour = picture
    with open(path, "wb") as file:
        file.write(encode_png(width, height, bytes(colour) * (width * height)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("movie")
    parser.add_argument("--frames", type=int)
    parser.add_argument("--ms", type=int)
    parser.add_argument("--size")
    parser.add_argument("--quality")
    parser.add_argument("--trace")
    parser.add_argument("--png")
    parser.add_argument("--input")
    parser.add_argument("--tick-pictures")
    parser.add_argument("--loop", action="store_true")
    options = parser.parse_args()
    with open(options.movie, encoding="utf-8") as file:
        script = json.load(file)
    time.sleep(script.get("sleep", 0))
    if options.trace:
        with open(options.trace, "w", encoding="utf-8", newline="") as file:
            file.write(script.get("trace", ""))
            if script.get("trace_input") and options.input:
                with open(options.input, encoding="utf-8") as given:
                    file.write(given.read())
    if options.png and "picture" in script:
        write_picture(options.png, script["picture"])
    if options.tick_pictures:
        for tick, picture in enumerate(script.get("ticks", []), 1):
            write_picture(f"{options.tick_pictures}/tick_{tick:05d}.png", picture)
    return script.get("exit", 0)


if __name__ == "__main__":
    sys.exit(main())
