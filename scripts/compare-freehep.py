#!/usr/bin/env python3
"""Draws vector test pages that no one here wrote (Debian's FreeHEP writes
them as SWF) with swfplay and with the reference player, and reports the
share of pixels where the two pictures differ by more than a tolerance.

    scripts/compare-freehep.py --swfplay build/release/swfplay [--oracle ../shared/ruffle-oracle]

Needs the FreeHEP packages (it installs them when apt-get can), Java, and
the reference player installed (its install.sh). A developer's check, not
part of the tests: the reference runs in a browser and takes seconds a page."""

import argparse
import glob
import os
import subprocess
import sys
import tempfile

PAGES = ["TestShapes", "TestClip", "TestColors", "TestFonts", "TestFontDerivation", "TestLineStyles",
         "TestPaint", "TestHTML", "TestGraphicsContexts"]
PACKAGES = ["default-jdk-headless"] + ["libfreehep-%s-java" % name for name in (
    "graphicsio-swf", "graphicsio-tests", "graphicsio", "graphics2d", "graphicsbase", "io", "util", "xml",
    "export", "swing")]
# Anti-aliasing differs between any two renderers: a pixel counts as
# different when a channel is more than this share of full scale apart.
CHANNEL_TOLERANCE = "12%"
# Pages whose differing share is below this count as matching: what is left
# then is the edge pixels of hairlines and small text.
MATCH_SHARE = 0.03


def ensure_packages():
    if not os.path.exists("/usr/share/java/freehep-graphicsio-swf.jar"):
        subprocess.check_call(["apt-get", "install", "-y", *PACKAGES], stdout=subprocess.DEVNULL)


def write_page(page, path):
    classpath = ":".join(sorted(glob.glob("/usr/share/java/*.jar")))
    subprocess.check_call(["java", "-Djava.awt.headless=true", "-cp", classpath, "org.freehep.graphicsio.test." + page,
                           "org.freehep.graphicsio.swf.SWFGraphics2D", path], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)


def size_of(png):
    return subprocess.check_output(["identify", "-format", "%wx%h", png], text=True).strip()


def differing_share(ours, reference):
    width, height = (int(n) for n in size_of(reference).split("x"))
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", CHANNEL_TOLERANCE, ours, reference, "null:"],
                            capture_output=True, text=True)
    return float(result.stderr.split()[0]) / (width * height)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--swfplay", required=True)
    parser.add_argument("--oracle", default=os.path.join(os.path.dirname(__file__), "..", "..", "shared",
                                                         "ruffle-oracle"))
    parser.add_argument("--keep", help="a folder to keep the movies and pictures in")
    args = parser.parse_args()
    ensure_packages()
    folder = args.keep or tempfile.mkdtemp(prefix="freehep-")
    os.makedirs(folder, exist_ok=True)
    matched = 0
    print("%-22s %s" % ("page", "pixels differing"))
    for page in PAGES:
        movie = os.path.join(folder, page + ".swf")
        ours, reference = os.path.join(folder, page + "-ours.png"), os.path.join(folder, page + "-reference.png")
        write_page(page, movie)
        # The reference's first pictures can be blank on a busy machine: it waits.
        subprocess.run(["node", os.path.join(args.oracle, "run.js"), movie, "--frames", "1", "--warmup", "4000",
                        "--png", reference], check=True, stdout=subprocess.DEVNULL)
        subprocess.run([args.swfplay, movie, "--frames", "1", "--size", size_of(reference), "--png", ours],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        share = differing_share(ours, reference)
        matched += share < MATCH_SHARE
        print("%-22s %6.2f%%" % (page, 100 * share))
    print("%d of %d pages within %.0f%% (channels %s apart); pictures in %s" %
          (matched, len(PAGES), 100 * MATCH_SHARE, CHANNEL_TOLERANCE, folder))
    return 0


if __name__ == "__main__":
    sys.exit(main())
