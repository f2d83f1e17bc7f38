import unittest

from corpus import Approximations
from trace_compare import compare_traces


class TraceComparisonTest(unittest.TestCase):
    def test_exact_comparison(self):
        cases = [
            ("same lines", "a\nb\n", "a\nb\n", True),
            ("Windows line breaks", "a\r\nb\r\n", "a\nb\n", True),
            ("last line break missing", "a\nb", "a\nb\n", True),
            ("a line differs", "a\nc\n", "a\nb\n", False),
            ("an empty line more", "a\n\n", "a\n", False),
            ("a line missing", "a\n", "a\nb\n", False),
            ("close numbers without approximations", "0.30000000000000004\n", "0.3\n", False),
        ]
        for name, actual, expected, matches in cases:
            with self.subTest(name):
                self.assertEqual(compare_traces(actual, expected) is None, matches)

    def test_first_difference_is_named(self):
        self.assertEqual(
            compare_traces("a\nx\n", "a\nb\n"), "line 2: traced 'x', expected 'b'"
        )
        self.assertIn("the trace ended", compare_traces("a\n", "a\nb\n"))

    def test_bare_numbers(self):
        within = Approximations(epsilon=0.01, bare_numbers=True)
        cases = [
            ("within epsilon", "1.005\n", "1\n", within, True),
            ("beyond epsilon", "1.02\n", "1\n", within, False),
            ("two NaN", "NaN\n", "NaN\n", within, True),
            ("NaN and a number", "NaN\n", "0\n", within, False),
            ("infinities", "-Infinity\n", "-Infinity\n", within, True),
            ("relative", "1000001\n", "1000000\n", Approximations(max_relative=1e-5, bare_numbers=True), True),
            ("machine epsilon by default", "0.30000000000000004\n", "0.3\n", Approximations(bare_numbers=True), True),
            ("text stays exact", "x 1.005\n", "x 1\n", within, False),
            ("line count", "1\n2\n", "1\n", within, False),
        ]
        for name, actual, expected, approximations, matches in cases:
            with self.subTest(name):
                self.assertEqual(compare_traces(actual, expected, approximations) is None, matches)

    def test_number_patterns(self):
        angles = Approximations(epsilon=0.001, number_patterns=[r"angle=([\d.]+)"])
        cases = [
            ("captured number close", "blur angle=45.0004 q\n", "blur angle=45 q\n", True),
            ("captured number far", "blur angle=45.1 q\n", "blur angle=45 q\n", False),
            ("text around the pattern differs", "glow angle=45 q\n", "blur angle=45 q\n", False),
            ("lines without the pattern stay exact", "x=1.0001\n", "x=1\n", False),
            ("bare numbers stay exact unless asked", "2.0001\n", "2\n", False),
        ]
        for name, actual, expected, matches in cases:
            with self.subTest(name):
                self.assertEqual(compare_traces(actual, expected, angles) is None, matches)


if __name__ == "__main__":
    unittest.main()
