import json
import pathlib
import tempfile
import unittest

from corpus import load_corpus
from player import player_arguments


def write_corpus(folder, tests):
    """tests: {name: {file name: text or bytes}}; every test gets a movie,
    a trace and a test.toml unless it names its own."""
    folder = pathlib.Path(folder)
    index = []
    for name, files in tests.items():
        test_folder = folder / "tests" / name
        test_folder.mkdir(parents=True)
        defaults = {"test.swf": "{}", "output.txt": "", "test.toml": "num_frames = 1\n"}
        for file_name, content in {**defaults, **files}.items():
            if isinstance(content, bytes):
                (test_folder / file_name).write_bytes(content)
            else:
                (test_folder / file_name).write_text(content, encoding="utf-8")
        index.append({"test": name, "version": 8, "known_failure_in_peer": False})
    (folder / "index.json").write_text(json.dumps(index), encoding="utf-8")


class CorpusTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def load(self, toml, extra_files=None):
        corpus = tempfile.mkdtemp(dir=self.folder.name)
        write_corpus(corpus, {"avm1/case": {"test.toml": toml, **(extra_files or {})}})
        (test,) = load_corpus(corpus)
        return test

    def arguments(self, test):
        return player_arguments("swfplay", test, "trace.txt", "out.png" if test.compares_pictures else None)[2:]

    def test_how_long_a_test_runs(self):
        cases = [
            ("frames", "num_frames = 12\n", ["--frames", "12"]),
            ("ticks are frames", "num_ticks = 3\n", ["--frames", "3"]),
            ("ticks of a given rate", "num_ticks = 4\ntick_rate = 12.5\n", ["--ms", "50"]),
            ("nothing said", "", ["--frames", "1"]),
        ]
        for name, toml, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.arguments(self.load(toml))[:2], expected)

    def test_viewport_renderer_and_pictures(self):
        test = self.load(
            "num_frames = 1\n"
            "[image_comparisons.output]\ntolerance = 3\n"
            "[player_options]\n"
            "viewport_dimensions = { width = 1100, height = 800, scale_factor = 2.0 }\n"
            'with_renderer = { optional = true, quality = "low" }\n'
        )
        self.assertEqual(
            self.arguments(test),
            ["--frames", "1", "--quality", "low", "--size", "1100x800", "--trace", "trace.txt", "--loop", "--png", "out.png"],
        )
        (comparison,) = test.image_comparisons
        self.assertEqual((comparison.tolerance, comparison.max_outliers, comparison.trigger), (3, 0, "last_frame"))
        self.assertEqual(test.expected_picture(comparison).name, "output.expected.png")

    def test_pictures_are_taken_only_when_the_test_renders(self):
        test = self.load("num_frames = 1\n[image_comparisons.output]\ntolerance = 3\n")
        self.assertFalse(test.compares_pictures)
        self.assertNotIn("--png", self.arguments(test))

    def test_inline_table_over_several_lines(self):
        # Not TOML 1.0, but some tests are written so.
        test = self.load(
            "num_frames = 2 # it's two\n"
            "[[compilers]]\n"
            'scripts = ["a{b}.as"]\n'
            "optimizations = {\n    fold_constants = false\n}\n"
            "[approximations]\n"
            'number_patterns = ["x=(\\\\d+)"]\nepsilon = 0.5\n'
        )
        self.assertEqual(test.frames, 2)
        self.assertEqual(test.approximations.number_patterns, [r"x=(\d+)"])
        self.assertEqual(test.approximations.epsilon, 0.5)

    def test_recorded_input_is_replayed(self):
        test = self.load("num_frames = 1\n", {"input.json": "[]"})
        self.assertTrue(test.needs_input)
        self.assertEqual(self.arguments(test)[2:4], ["--input", str(test.folder / "input.json")])
        self.assertNotIn("--input", self.arguments(self.load("num_frames = 1\n")))


if __name__ == "__main__":
    unittest.main()
