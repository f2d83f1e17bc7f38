"""Comparing a movie's trace with the one recorded from the reference player.

Without approximations the texts must be equal line for line. With them,
numbers may differ a little: a line that is a bare number on both sides
(when bare_numbers asks for it), or the numbers that a pattern's groups
capture, are compared within epsilon or max_relative; everything else on the
line must still be equal.
"""

import math
import re
import sys

# Numbers as the reference player traces them; nothing else (no blanks, no
# digit separators) counts as a bare number.
_NUMBER = re.compile(r"[+-]?(\d+\.?\d*([eE][+-]?\d+)?|\.\d+([eE][+-]?\d+)?|Infinity|inf|NaN)")


def trace_lines(text):
    """The lines of a trace; a last line break ends the last line."""
    text = text.replace("\r\n", "\n")
    if text.endswith("\n"):
        text = text[:-1]
    return text.split("\n") if text else []


def compare_traces(actual_text, expected_text, approximations=None):
    """None when the traces match, else a short description of the first difference."""
    actual = trace_lines(actual_text)
    expected = trace_lines(expected_text)
    if approximations is None:
        if actual == expected:
            return None
        return _first_difference(actual, expected)
    if len(actual) != len(expected):
        return f"{len(actual)} lines traced, {len(expected)} expected"
    patterns = [re.compile(pattern) for pattern in approximations.number_patterns]
    for number, (got, wanted) in enumerate(zip(actual, expected), start=1):
        problem = _compare_line(got, wanted, approximations, patterns)
        if problem:
            return f"line {number}: {problem}"
    return None


def _first_difference(actual, expected):
    for number, (got, wanted) in enumerate(zip(actual, expected), start=1):
        if got != wanted:
            return f"line {number}: traced {got!r}, expected {wanted!r}"
    if len(actual) > len(expected):
        return f"line {len(expected) + 1}: traced {actual[len(expected)]!r} beyond the expected end"
    return f"line {len(actual) + 1}: expected {expected[len(actual)]!r}, the trace ended"


def _compare_line(got, wanted, approximations, patterns):
    if approximations.bare_numbers and _NUMBER.fullmatch(got) and _NUMBER.fullmatch(wanted):
        if numbers_close(float(got), float(wanted), approximations):
            return None
        return f"traced {got}, expected {wanted}"
    for pattern in patterns:
        got_match = pattern.search(got)
        wanted_match = pattern.search(wanted)
        if not (got_match and wanted_match):
            continue
        for got_number, wanted_number in zip(got_match.groups(), wanted_match.groups()):
            try:
                close = numbers_close(float(got_number), float(wanted_number), approximations)
            except (TypeError, ValueError):
                close = got_number == wanted_number
            if not close:
                return f"traced {got!r}, expected {wanted!r} ({got_number} is not {wanted_number})"
        if pattern.sub("", got) != pattern.sub("", wanted):
            return f"traced {got!r}, expected {wanted!r}"
        return None
    if got != wanted:
        return f"traced {got!r}, expected {wanted!r}"
    return None


def numbers_close(actual, expected, approximations):
    """Equal within the absolute epsilon or the relative max_relative; both
    default to the machine epsilon. Two NaNs match."""
    if math.isnan(actual) or math.isnan(expected):
        return math.isnan(actual) and math.isnan(expected)
    if actual == expected:
        return True
    if math.isinf(actual) or math.isinf(expected):
        return False
    epsilon = approximations.epsilon if approximations.epsilon is not None else sys.float_info.epsilon
    max_relative = (
        approximations.max_relative
        if approximations.max_relative is not None
        else sys.float_info.epsilon
    )
    difference = abs(actual - expected)
    if difference <= epsilon:
        return True
    return difference <= max(abs(actual), abs(expected)) * max_relative
