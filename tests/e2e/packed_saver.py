"""What the whole-program scripts share: Windows paths to files here, a
saver packed by zvpack around one generated movie, and the scripts' common
options. Runs inside scripts/with-wine.sh (DISPLAY and WINEPREFIX set)."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import unittest

from wine_process import WINE

PUBLISHER = "ZelvioTest Movies"


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def pack_saver(options, title, movie_name, movie_bytes, saver_name):
    """Packs `movie_bytes` as the only movie of a saver titled `title` into
    the work folder and returns the saver's path."""
    content = os.path.join(options.work, "content")
    os.makedirs(content, exist_ok=True)
    with open(os.path.join(content, movie_name), "wb") as movie:
        movie.write(movie_bytes)
    manifest = os.path.join(content, "manifest.json")
    with open(manifest, "w") as out:
        json.dump({"title": title, "publisher": PUBLISHER, "minFlashVersion": 8,
                   "movies": [{"file": movie_name}]}, out)
    saver = os.path.join(options.work, saver_name)
    subprocess.check_call([WINE, options.zvpack, "build", "--player", windows_path(options.player), "--output",
                           windows_path(saver), windows_path(manifest)], stdout=subprocess.DEVNULL)
    return saver


def parse_options():
    """--player, --zvpack, --cursor and --work (emptied first); the rest is unittest's."""
    parser = argparse.ArgumentParser()
    for option in ("--player", "--zvpack", "--cursor", "--work"):
        parser.add_argument(option, required=True)
    options, rest = parser.parse_known_args()
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    return options, rest


def run_tests(rest):
    unittest.main(module="__main__", argv=[sys.argv[0], "-v", *rest])
