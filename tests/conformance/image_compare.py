"""Comparing a rendered picture with its reference picture.

A pixel is an outlier when any of its four channels differs by more than
the tolerance; the pictures match when they have the same size and at most
max_outliers outliers.
"""


def compare_pictures(actual, expected, tolerance, max_outliers):
    """None when the pictures match, else a short description of how they differ."""
    if (actual.width, actual.height) != (expected.width, expected.height):
        return (
            f"rendered {actual.width}x{actual.height}, "
            f"expected {expected.width}x{expected.height}"
        )
    outliers = count_outliers(actual.rgba, expected.rgba, tolerance)
    if outliers > max_outliers:
        return f"{outliers} pixels differ by more than {tolerance}, at most {max_outliers} may"
    return None


def count_outliers(actual, expected, tolerance):
    if actual == expected:
        return 0
    outliers = 0
    for at in range(0, len(expected), 4):
        if actual[at : at + 4] == expected[at : at + 4]:
            continue
        for channel in range(at, at + 4):
            if abs(actual[channel] - expected[channel]) > tolerance:
                outliers += 1
                break
    return outliers
