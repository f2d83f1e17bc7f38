"""Running the command-line movie player on one conformance test."""

import subprocess
from dataclasses import dataclass


@dataclass
class PlayerRun:
    exit_code: int | None  # None: stopped at the time limit
    stderr: str
    trace: str


def player_arguments(swfplay, test, trace_path, picture_path, tick_folder=None):
    arguments = [str(swfplay), str(test.movie)]
    if test.milliseconds is not None:
        arguments += ["--ms", str(test.milliseconds)]
    else:
        arguments += ["--frames", str(test.frames)]
    if test.quality:
        arguments += ["--quality", test.quality]
    if test.viewport:
        arguments += ["--size", f"{test.viewport[0]}x{test.viewport[1]}"]
    if test.needs_input:
        arguments += ["--input", str(test.input_events)]
    arguments += ["--trace", str(trace_path)]
    if test.log_requests:
        arguments += ["--log-requests"]
    # The traces were recorded in the stand-alone player, which loops.
    arguments += ["--loop"]
    if picture_path is not None:
        arguments += ["--png", str(picture_path)]
    if tick_folder is not None:
        arguments += ["--tick-pictures", str(tick_folder)]
    return arguments


def tick_picture(work_folder, tick):
    """Where the player writes the picture of frame `tick` (from 1)."""
    return work_folder / "ticks" / f"tick_{tick:05d}.png"


def run_player(swfplay, test, work_folder, time_limit):
    """Plays the test's movie from its own folder (movies load files by
    relative path); what it writes goes to work_folder."""
    trace_path = work_folder / "actual.txt"
    picture_path = work_folder / "actual.png" if test.compares_pictures else None
    tick_folder = None
    if test.pictures_during_run:
        tick_folder = tick_picture(work_folder, 1).parent
        tick_folder.mkdir(exist_ok=True)
    arguments = player_arguments(swfplay, test, trace_path, picture_path, tick_folder)
    try:
        finished = subprocess.run(
            arguments,
            cwd=test.folder,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
            timeout=time_limit,
        )
        exit_code, stderr = finished.returncode, finished.stderr
    except subprocess.TimeoutExpired as stopped:
        exit_code, stderr = None, stopped.stderr or b""
    trace = trace_path.read_bytes().decode("utf-8", "replace") if trace_path.exists() else ""
    return PlayerRun(exit_code, stderr.decode("utf-8", "replace"), trace)
