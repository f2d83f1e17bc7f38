import contextlib
import io
import json
import pathlib
import tempfile
import unittest

import run_conformance
from png_encode import encode_png
from test_corpus import write_corpus

FAKE_PLAYER = pathlib.Path(__file__).resolve().parent / "fake_swfplay.py"
RENDERED = '[player_options]\nwith_renderer = { optional = false }\n'


def movie(**script):
    return json.dumps(script)


class RunConformanceTest(unittest.TestCase):
    """The whole runner over a small corpus played by a stand-in player."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(cls.folder.name)
        cls.corpus = root / "corpus"
        cls.results = root / "results"
        grey = encode_png(2, 2, bytes([100, 100, 100, 255] * 4))
        write_corpus(
            cls.corpus,
            {
                "avm1/passes": {"test.swf": movie(trace="hello\n"), "output.txt": "hello\n"},
                "avm1/traces_else": {"test.swf": movie(trace="hello\n"), "output.txt": "bye\n"},
                "avm1/refused": {"test.swf": movie(exit=3)},
                "avm1/hangs": {"test.swf": movie(sleep=60)},
                "visual/close_picture": {
                    "test.swf": movie(picture=[2, 2, [102, 100, 100, 255]]),
                    "test.toml": "[image_comparisons.output]\ntolerance = 2\n" + RENDERED,
                    "output.expected.png": grey,
                },
                "visual/far_picture": {
                    "test.swf": movie(picture=[2, 2, [0, 0, 0, 255]]),
                    "test.toml": "[image_comparisons.output]\ntolerance = 2\n" + RENDERED,
                    "output.expected.png": grey,
                },
                "avm1/driven_by_input": {
                    "test.swf": movie(trace_input=True),
                    "input.json": '[{"type": "Wait"}]\n',
                    "output.txt": '[{"type": "Wait"}]\n',
                },
                # Frame 2's picture is the one that matches.
                "visual/taken_during_run": {
                    "test.swf": movie(ticks=[[2, 2, [0, 0, 0, 255]], [2, 2, [100, 100, 100, 255]]]),
                    "test.toml": "[image_comparisons.output]\ntrigger = 2\n" + RENDERED,
                    "output.expected.png": grey,
                },
                "visual/taken_at_the_wrong_frame": {
                    "test.swf": movie(ticks=[[2, 2, [0, 0, 0, 255]], [2, 2, [100, 100, 100, 255]]]),
                    "test.toml": "[image_comparisons.output]\ntrigger = 1\n" + RENDERED,
                    "output.expected.png": grey,
                },
                "visual/taken_on_a_command": {
                    "test.toml": '[image_comparisons.output]\ntrigger = "fs_command"\n' + RENDERED,
                },
            },
        )
        # The stand-in must not be stopped by the time limit on a busy machine.
        cls.code, cls.output = cls.run_runner(
            write_passing=root / "passing-now.txt", only="^(?!avm1/hangs)", time_limit=60
        )

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    @classmethod
    def run_runner(cls, results=None, **options):
        argv = [
            "--corpus", str(cls.corpus), "--swfplay", str(FAKE_PLAYER),
            "--results", str(results or cls.results), "--jobs", "2",
        ]
        for name, value in options.items():
            argv += ["--" + name.replace("_", "-"), str(value)]
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            code = run_conformance.main(argv)
        return code, output.getvalue()

    def statuses(self, results=None):
        table = json.loads(((results or self.results) / "results.json").read_text())
        return {row["name"]: row["status"] for row in table}

    def test_each_outcome(self):
        self.assertEqual(self.code, 0)
        self.assertEqual(
            self.statuses(),
            {
                "avm1/passes": "pass",
                "avm1/traces_else": "fail",
                "avm1/refused": "error",
                "visual/close_picture": "pass",
                "visual/far_picture": "fail",
                "avm1/driven_by_input": "pass",
                "visual/taken_during_run": "pass",
                "visual/taken_at_the_wrong_frame": "fail",
                "visual/taken_on_a_command": "unsupported",
            },
        )

    def test_pass_rate_per_group_and_overall(self):
        lines = [line.split() for line in self.output.splitlines()]
        self.assertIn(["avm1", "2", "4", "50.0%"], lines)
        self.assertIn(["visual", "2", "5", "40.0%"], lines)
        self.assertIn(["overall", "4", "9", "44.4%"], lines)

    def test_failures_keep_their_evidence(self):
        failures = self.results / "failures"
        self.assertFalse((failures / "avm1/passes").exists())
        kept = failures / "avm1/traces_else"
        self.assertEqual((kept / "actual.txt").read_text(), "hello\n")
        self.assertEqual((kept / "expected.txt").read_text(), "bye\n")
        self.assertIn("line 1: traced 'hello', expected 'bye'", (kept / "reason.txt").read_text())
        self.assertTrue((failures / "visual/far_picture/actual.png").exists())
        self.assertIn("40.0%", (self.results / "summary.txt").read_text())
        wrong_frame = failures / "visual/taken_at_the_wrong_frame"
        self.assertIn("picture output: 4 pixels differ", (wrong_frame / "reason.txt").read_text())

    def test_passing_list_guards_the_tests_that_pass(self):
        written = pathlib.Path(self.folder.name) / "passing-now.txt"
        self.assertEqual(
            [line for line in written.read_text().splitlines() if not line.startswith("#")],
            ["avm1/driven_by_input", "avm1/passes", "visual/close_picture", "visual/taken_during_run"],
        )
        elsewhere = pathlib.Path(self.folder.name) / "checks"
        code, output = self.run_runner(elsewhere, check=written, only="passes|close")
        self.assertEqual(code, 0, output)

        broken = pathlib.Path(self.folder.name) / "broken.txt"
        broken.write_text("# kept passing\navm1/passes\navm1/traces_else\navm1/gone\nvisual/far_picture\n")
        code, output = self.run_runner(elsewhere, check=broken, only="avm1")
        self.assertEqual(code, 1)
        self.assertIn("2 of 3 tests in broken.txt no longer pass", output)
        self.assertIn("avm1/traces_else: fail", output)
        self.assertIn("avm1/gone: not in the corpus", output)

    def test_a_player_that_hangs_is_stopped(self):
        elsewhere = pathlib.Path(self.folder.name) / "hangs"
        code, output = self.run_runner(elsewhere, only="hangs", time_limit=1)
        self.assertEqual(code, 0)
        self.assertEqual(self.statuses(elsewhere), {"avm1/hangs": "timeout"})

    def test_skips_without_corpus_or_player_and_never_writes_into_the_corpus(self):
        with contextlib.redirect_stdout(io.StringIO()) as output:
            self.assertEqual(run_conformance.main(["--corpus", str(self.corpus / "absent")]), 77)
            self.assertEqual(run_conformance.main(["--corpus", str(self.corpus)]), 77)
        self.assertIn("conformance: skipped, no corpus at", output.getvalue())
        self.assertIn("conformance: skipped, this build has no swfplay", output.getvalue())
        with contextlib.redirect_stderr(io.StringIO()):
            code = run_conformance.main(
                ["--corpus", str(self.corpus), "--swfplay", str(FAKE_PLAYER), "--results", str(self.corpus / "out")]
            )
        self.assertEqual(code, 2)


if __name__ == "__main__":
    unittest.main()
