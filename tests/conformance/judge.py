"""Running one conformance test and judging its outcome.

Runs in a worker process of its own: decoding pictures in Python is slow
enough that the comparisons, too, must spread over every core.
"""

import pathlib
import shutil
from dataclasses import dataclass

import image_compare
import png_decode
import trace_compare
from player import run_player, tick_picture

PASS = "pass"
FAIL = "fail"  # the player ran, but traced or drew something else
ERROR = "error"  # the player refused the movie or crashed
TIMEOUT = "timeout"
UNSUPPORTED = "unsupported"  # the test needs what the player cannot be given


@dataclass
class Outcome:
    name: str
    group: str
    status: str
    reason: str = ""


def judge(test, swfplay, failures_folder, time_limit):
    """Runs the test; the player's files of a test that does not pass stay
    in failures_folder/NAME with a note of the reason."""
    outcome = Outcome(test.name, test.group, PASS)
    untaken = [c.name for c in test.image_comparisons if not _is_taken(c.trigger)]
    if test.compares_pictures and untaken:
        outcome.status = UNSUPPORTED
        outcome.reason = "pictures taken at no frame: " + ", ".join(untaken)
        return outcome

    work = pathlib.Path(failures_folder) / test.name
    work.mkdir(parents=True, exist_ok=True)
    run = run_player(swfplay, test, work, time_limit)
    outcome.status, outcome.reason = _verdict(test, run, work)
    if outcome.status == PASS:
        shutil.rmtree(work, ignore_errors=True)
    else:
        _keep_evidence(test, run, work, outcome)
    return outcome


def _verdict(test, run, work):
    if run.exit_code is None:
        return TIMEOUT, "stopped at the time limit"
    if run.exit_code != 0:
        last_line = run.stderr.strip().splitlines()[-1:] or [""]
        return ERROR, f"exit code {run.exit_code}: {last_line[0]}"
    expected = test.expected_trace.read_bytes().decode("utf-8", "replace")
    difference = trace_compare.compare_traces(run.trace, expected, test.approximations)
    if difference:
        return FAIL, f"trace: {difference}"
    if test.compares_pictures:
        return _judge_pictures(test, work)
    return PASS, ""


def _is_taken(trigger):
    return trigger == "last_frame" or (isinstance(trigger, int) and not isinstance(trigger, bool) and trigger >= 1)


def _judge_pictures(test, work):
    for comparison in test.image_comparisons:
        if comparison.trigger == "last_frame":
            actual_path = work / "actual.png"
        else:
            actual_path = tick_picture(work, comparison.trigger)
        if not actual_path.exists():
            return FAIL, f"picture {comparison.name}: none written"
        try:
            actual = png_decode.read_png(actual_path)
        except png_decode.PngError as error:
            return FAIL, f"picture {comparison.name}: {error}"
        expected = png_decode.read_png(test.expected_picture(comparison))
        difference = image_compare.compare_pictures(
            actual, expected, comparison.tolerance, comparison.max_outliers
        )
        if difference:
            return FAIL, f"picture {comparison.name}: {difference}"
    return PASS, ""


def _keep_evidence(test, run, work, outcome):
    (work / "reason.txt").write_text(f"{outcome.status}: {outcome.reason}\n", encoding="utf-8")
    (work / "stderr.txt").write_text(run.stderr, encoding="utf-8")
    shutil.copyfile(test.expected_trace, work / "expected.txt")
