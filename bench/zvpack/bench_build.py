#!/usr/bin/env python3
"""zvpack build of 8 movies of 8 MiB each, against gzip -6 over the same
files, in the same run. Prints the best of several wall times of each and
their ratio.

Usage: bench_build.py ZVPACK [ROUNDS]

The movies mix what real movies hold: shape and placement records (which
compress well) and embedded pictures and sound (which hardly compress).
"""
import os
import random
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "demo"))
import make_content  # noqa: E402

MIB = 1 << 20


def movie_bytes(number):
    rng = random.Random(number)
    frames = make_content.movie((10, 20, 30), [((200, 50, 50), 0.0), ((50, 200, 50), 2.0)], frames=200)
    parts = [frames]
    size = len(frames)
    while size < 8 * MIB:
        # An embedded picture or sound block: nearly incompressible.
        block = rng.randbytes(64 * 1024)
        parts += [block, frames[: 32 * 1024]]
        size += len(block) + 32 * 1024
    return b"".join(parts)[: 8 * MIB]


def best_time(command, rounds):
    best = None
    for _ in range(rounds):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    zvpack = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        names = []
        for number in range(1, 9):
            name = f"movie{number}.swf"
            (folder / name).write_bytes(movie_bytes(number))
            names.append(name)
        movies = ", ".join(f'{{"file": "{n}"}}' for n in names)
        (folder / "manifest.json").write_text(
            f'{{"title": "Bench", "publisher": "Bench", "movies": [{movies}]}}')
        files = [str(folder / n) for n in names]

        gzip_time = best_time(["sh", "-c", 'gzip -6 -c "$@" > /dev/null', "gzip"] + files, rounds)
        zvpack_time = best_time([zvpack, "build", str(folder / "manifest.json"), "-o", str(folder / "out.pak"),
                                 "--player", "none", "--seed", "1"], rounds)
        print(f"cores: {os.cpu_count()}, input: 8 x 8 MiB, best of {rounds}")
        print(f"gzip -6:      {gzip_time * 1000:8.1f} ms")
        print(f"zvpack build: {zvpack_time * 1000:8.1f} ms")
        print(f"ratio zvpack / gzip: {zvpack_time / gzip_time:.2f}")


if __name__ == "__main__":
    main()
