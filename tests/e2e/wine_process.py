"""Starting and stopping Windows programs under Wine for the whole-program
tests. WINEPREFIX and DISPLAY come from the caller (scripts/with-wine.sh)."""
import os
import subprocess

WINE = "/usr/lib/wine/wine64"


def wine(*command, env=None, **options):
    full_env = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", **(env or {}))
    return subprocess.Popen([WINE, *command], env=full_env, **options)


def run_wine(*command, timeout=120):
    process = wine(*command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return process.wait(timeout=timeout)


def ended_within(process, seconds):
    try:
        process.wait(timeout=seconds)
        return True
    except subprocess.TimeoutExpired:
        return False


def stop(process):
    if process.poll() is None:
        process.kill()
        process.wait()
