"""The conformance corpus: which tests there are and how each one is run.

The corpus folder holds index.json (one entry per test) and, per test,
tests/GROUP/NAME/ with test.swf, output.txt (the expected trace), test.toml
(how to run it) and NAME.expected.png pictures.
"""

import json
import pathlib
import tomllib
from dataclasses import dataclass, field


@dataclass
class ImageComparison:
    name: str  # the picture is NAME.expected.png
    tolerance: int = 0  # per channel, 0-255
    max_outliers: int = 0  # pixels allowed beyond the tolerance
    trigger: object = "last_frame"  # a number: a moment in a run driven by input events


@dataclass
class Approximations:
    epsilon: float | None = None
    max_relative: float | None = None
    bare_numbers: bool = False
    number_patterns: list = field(default_factory=list)


@dataclass
class ConformanceTest:
    name: str  # GROUP/NAME...
    folder: pathlib.Path
    frames: int | None = None  # the movie's own frames
    milliseconds: int | None = None  # or a run of this long
    viewport: tuple | None = None  # (width, height) in pixels
    with_renderer: bool = False
    quality: str | None = None  # "low" or "high", as the renderer is asked to draw
    image_comparisons: list = field(default_factory=list)
    approximations: Approximations | None = None
    known_failure: bool = False  # the peer player fails it too
    needs_input: bool = False  # the run is driven by recorded input events
    log_requests: bool = False  # the expected trace records the network requests

    @property
    def group(self):
        return self.name.split("/", 1)[0]

    @property
    def movie(self):
        return self.folder / "test.swf"

    @property
    def input_events(self):
        return self.folder / "input.json"

    @property
    def expected_trace(self):
        return self.folder / "output.txt"

    def expected_picture(self, comparison):
        return self.folder / f"{comparison.name}.expected.png"

    @property
    def compares_pictures(self):
        return self.with_renderer and bool(self.image_comparisons)

    @property
    def pictures_during_run(self):
        """A numeric trigger N takes the picture as drawn once frame N and
        the recorded input up to its Wait have been played."""
        return self.compares_pictures and any(c.trigger != "last_frame" for c in self.image_comparisons)


def load_corpus(corpus_folder):
    """Every test of the corpus, in index order."""
    corpus_folder = pathlib.Path(corpus_folder)
    index = json.loads((corpus_folder / "index.json").read_text(encoding="utf-8"))
    return [load_test(corpus_folder / "tests", entry) for entry in index]


def load_test(tests_folder, entry):
    folder = tests_folder / entry["test"]
    settings = parse_toml(
        (folder / "test.toml").read_text(encoding="utf-8"), folder / "test.toml"
    )
    test = ConformanceTest(name=entry["test"], folder=folder)
    ticks = settings.get("num_ticks")
    tick_rate = settings.get("tick_rate")
    if ticks is not None and tick_rate is not None:
        test.milliseconds = round(ticks * tick_rate)
    else:
        # One tick is one frame at the movie's own rate.
        test.frames = settings.get("num_frames", ticks if ticks is not None else 1)
    options = settings.get("player_options", {})
    viewport = options.get("viewport_dimensions")
    if viewport:
        test.viewport = (viewport["width"], viewport["height"])
    test.with_renderer = "with_renderer" in options
    renderer = options.get("with_renderer")
    if isinstance(renderer, dict) and renderer.get("quality") in ("low", "high"):
        test.quality = renderer["quality"]
    for name, comparison in settings.get("image_comparisons", {}).items():
        test.image_comparisons.append(
            ImageComparison(
                name=name,
                tolerance=comparison.get("tolerance", 0),
                max_outliers=comparison.get("max_outliers", 0),
                trigger=comparison.get("trigger", "last_frame"),
            )
        )
    if "approximations" in settings:
        given = settings["approximations"]
        test.approximations = Approximations(
            epsilon=given.get("epsilon"),
            max_relative=given.get("max_relative"),
            bare_numbers=given.get("bare_numbers", False),
            number_patterns=list(given.get("number_patterns", [])),
        )
    test.known_failure = bool(settings.get("known_failure")) or bool(
        entry.get("known_failure_in_peer")
    )
    test.needs_input = (folder / "input.json").exists()
    test.log_requests = bool(settings.get("log_fetch"))
    return test


def parse_toml(text, path):
    """A few test.toml files spread an inline table over several lines, which
    TOML 1.0 does not allow; such a table is joined onto one line first."""
    try:
        return tomllib.loads(text)
    except tomllib.TOMLDecodeError:
        pass
    try:
        return tomllib.loads(join_inline_tables(text))
    except tomllib.TOMLDecodeError as error:
        raise ValueError(f"{path}: {error}") from None


def join_inline_tables(text):
    joined = []
    depth = 0
    quote = None
    comment = False
    escaped = False
    for char in text:
        if comment:
            comment = char != "\n"
        elif quote:
            if escaped:
                escaped = False
            elif char == "\\" and quote == '"':
                escaped = True
            elif char == quote:
                quote = None
        elif char in "\"'":
            quote = char
        elif char == "#":
            comment = True
        elif char == "{":
            depth += 1
        elif char == "}":
            depth -= 1
        elif char == "\n" and depth > 0:
            char = " "
        joined.append(char)
    return "".join(joined)
