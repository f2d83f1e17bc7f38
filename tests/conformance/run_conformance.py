#!/usr/bin/env python3
"""Runs the command-line movie player over the SWF conformance corpus.

Each test's movie is played for the frames its test.toml asks; the trace must
match the recorded one and, where the test renders, the picture its reference
within tolerance. Prints the pass rate per group and overall, and keeps the
player's output of every test that does not pass in the results folder.

With --check LIST it also fails when a test named in LIST (one name a line,
'#' starts a comment) no longer passes; --write-passing LIST writes the tests
that pass now.

Exit codes: 0 done (and every listed test passes), 1 a listed test fails,
2 wrong use, 77 skipped (no corpus or no player).
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import shutil
import sys
import tempfile

from corpus import load_corpus
from judge import PASS, judge

SKIPPED = 77


def main(argv=None):
    options = parse_arguments(argv)
    corpus = pathlib.Path(options.corpus).resolve()  # the player runs in each test's folder
    if not (corpus / "index.json").is_file():
        print(f"conformance: skipped, no corpus at {corpus}")
        return SKIPPED
    if not options.swfplay:
        print("conformance: skipped, this build has no swfplay")
        return SKIPPED
    results = pathlib.Path(options.results).resolve()
    if results == corpus.resolve() or corpus.resolve() in results.parents:
        print(f"conformance: the results folder {results} lies inside the corpus", file=sys.stderr)
        return 2

    tests = load_corpus(corpus)
    if options.only:
        tests = [test for test in tests if re.search(options.only, test.name)]
    clear_results(results)
    outcomes = run_all(tests, options, results / "failures")
    summary = summarise(outcomes)
    print(summary, end="")
    write_results(results, outcomes, summary)

    passing = sorted(outcome.name for outcome in outcomes if outcome.status == PASS)
    if options.write_passing:
        write_passing_list(pathlib.Path(options.write_passing), passing)
    if options.check:
        return check_passing_list(pathlib.Path(options.check), options.only, outcomes, results)
    return 0


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--corpus", required=True, help="the corpus folder (holds index.json)")
    parser.add_argument("--swfplay", help="the command-line player; without it the run is skipped")
    parser.add_argument(
        "--results",
        default=os.path.join(tempfile.gettempdir(), "zelvio-conformance"),
        help="where the failures and the summary go (never inside the corpus)",
    )
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="tests run at once")
    parser.add_argument("--time-limit", type=float, default=15.0, help="seconds per test")
    parser.add_argument("--only", help="run only the tests whose name matches this expression")
    parser.add_argument("--check", help="fail when a test in this list no longer passes")
    parser.add_argument("--write-passing", help="write the names of the tests that pass to this file")
    return parser.parse_args(argv)


def clear_results(results):
    shutil.rmtree(results / "failures", ignore_errors=True)
    for name in ("summary.txt", "results.json"):
        (results / name).unlink(missing_ok=True)
    results.mkdir(parents=True, exist_ok=True)


def run_all(tests, options, failures):
    swfplay = pathlib.Path(options.swfplay).resolve()
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        runs = [pool.submit(judge, test, swfplay, failures, options.time_limit) for test in tests]
        return [run.result() for run in runs]


def summarise(outcomes):
    groups = sorted({outcome.group for outcome in outcomes})
    lines = [f"{'group':<16}{'passed':>8}{'total':>8}{'rate':>9}"]
    for group in groups + [None]:
        chosen = [o for o in outcomes if group is None or o.group == group]
        passed = sum(o.status == PASS for o in chosen)
        rate = 100.0 * passed / len(chosen) if chosen else 0.0
        lines.append(f"{group or 'overall':<16}{passed:>8}{len(chosen):>8}{rate:>8.1f}%")
    counts = {}
    for outcome in outcomes:
        if outcome.status != PASS:
            counts[outcome.status] = counts.get(outcome.status, 0) + 1
    if counts:
        lines.append("not passing: " + ", ".join(f"{n} {status}" for status, n in sorted(counts.items())))
    return "\n".join(lines) + "\n"


def write_results(results, outcomes, summary):
    (results / "summary.txt").write_text(summary, encoding="utf-8")
    table = [vars(outcome) for outcome in outcomes]
    (results / "results.json").write_text(json.dumps(table, indent=1) + "\n", encoding="utf-8")


def read_passing_list(path):
    names = []
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            names.append(line)
    return names


def write_passing_list(path, passing):
    header = (
        "# Conformance tests that pass; CI fails when one of them stops passing.\n"
        "# Written by run_conformance.py --write-passing.\n"
    )
    path.write_text(header + "".join(name + "\n" for name in passing), encoding="utf-8")


def check_passing_list(path, only, outcomes, results):
    """Every listed test (of those that --only picked) must pass."""
    by_name = {outcome.name: outcome for outcome in outcomes}
    listed = [name for name in read_passing_list(path) if not only or re.search(only, name)]
    broken = []
    for name in listed:
        outcome = by_name.get(name)
        if outcome is None:
            broken.append(f"{name}: not in the corpus")
        elif outcome.status != PASS:
            broken.append(f"{name}: {outcome.status}, {outcome.reason}")
    unlisted = sum(o.status == PASS and o.name not in listed for o in outcomes)
    if unlisted:
        print(f"{unlisted} passing tests are not yet in {path.name} (--write-passing adds them)")
    if broken:
        print(f"{len(broken)} of {len(listed)} tests in {path.name} no longer pass "
              f"(their output is in {results / 'failures'}):")
        for line in broken:
            print("  " + line)
        return 1
    print(f"all {len(listed)} tests in {path.name} pass")
    return 0


if __name__ == "__main__":
    sys.exit(main())
