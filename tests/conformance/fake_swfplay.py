#!/usr/bin/env python3
"""A stand-in for the command-line movie player, for the runner's own tests.

Its "movie" is a JSON text saying what to do: {"trace": TEXT, "exit": CODE,
"sleep": SECONDS, "picture": [WIDTH, HEIGHT, [R, G, B, A]], "trace_input":
true} (every key optional; the last traces the recorded input it is given). It takes the player's arguments and writes the trace and the
picture where they ask.
"""

import argparse
import json
import sys
import time

from png_encode import encode_png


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
        width, height, colour = script["picture"]
        with open(options.png, "wb") as file:
            file.write(encode_png(width, height, bytes(colour) * (width * height)))
    return script.get("exit", 0)


if __name__ == "__main__":
    sys.exit(main())
