#!/usr/bin/env python3
"""Whole-program check of the settings dialog: packs a saver with zvpack,
starts it with /c under Wine on the test display, photographs the dialog,
works it with real key events (a mnemonic; Tab and Space), presses Enter and
reads the stored values back with `reg query`. Then shows it once more with
the display at 192 pixels per inch: the dialog must come out twice as large.

Usage: settings_program_test.py PLAYER ZVPACK WORK_FOLDER SCREENSHOT SCREENSHOT_192
WINEPREFIX and DISPLAY come from the caller (scripts/with-wine.sh).
"""
import json
import shutil
import subprocess
import sys
import time
from pathlib import Path

WINE = "/usr/lib/wine/wine64"
PUBLISHER = "ZelvioTest Program"
TITLE = "Ocean Deep"
CAPTION = "Ocean Deep Settings"
KEY = f"HKCU\\Software\\{PUBLISHER}\\{TITLE}"
DESKTOP_KEY = "HKCU\\Control Panel\\Desktop"


def windows_path(path):
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def run(*command, check=True):
    return subprocess.run(command, check=check, capture_output=True, text=True)


def make_content(folder, repo):
    run(sys.executable, str(repo / "demo" / "make_content.py"), str(folder))
    # A logo with room for both link areas; drawn here, nothing taken from elsewhere.
    run("convert", "-size", "320x230", "gradient:#0b2545-#13315c",
        "-fill", "#8da9c4", "-draw", "circle 110,100 110,40",
        "-fill", "#eef4ed", "-draw", "roundrectangle 210,190 310,216 6,6",
        "-type", "TrueColor", "BMP3:" + str(folder / "logo.bmp"))
    manifest = {
        "title": TITLE,
        "publisher": PUBLISHER,
        "minFlashVersion": 6,
        "movies": [{"file": "movie1.swf"}],
        "settings": {
            "caption": CAPTION,
            "logo": "logo.bmp",
            "links": [
                {"address": "https://zelvio.example/", "text": "", "rect": [0, 0, 320, 180]},
                {"address": "https://zelvio.example/player", "text": "Get the player",
                 "rect": [216, 195, 306, 212]},
            ],
            "soundMode": 2,
            "showDetail": True,
            "showFullScreen": True,
        },
    }
    (folder / "manifest.json").write_text(json.dumps(manifest, indent=2))


def wait_for_window(name, process, seconds=60):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if process.poll() is not None:
            raise SystemExit(f"the saver ended before showing its window (exit {process.returncode})")
        found = run("xdotool", "search", "--name", f"^{name}$", check=False).stdout.split()
        if found:
            return found[0]
        time.sleep(0.3)
    raise SystemExit(f'no window named "{name}" appeared')


def screenshot(window, target):
    """Photographs the window; returns its width and height."""
    geometry = dict(line.split("=") for line in
                    run("xdotool", "getwindowgeometry", "--shell", window).stdout.split())
    crop = f"{geometry['WIDTH']}x{geometry['HEIGHT']}+{geometry['X']}+{geometry['Y']}"
    target.parent.mkdir(parents=True, exist_ok=True)
    run("import", "-window", "root", "-crop", crop, "+repage", str(target))
    return int(geometry["WIDTH"]), int(geometry["HEIGHT"])


def photograph_at_dpi(saver, work, dpi, shot):
    """Shows the dialog with the prefix's LogPixels at `dpi`, photographs it,
    closes it with Escape and puts LogPixels back; returns its size."""
    before = run(WINE, "reg", "query", DESKTOP_KEY, "/v", "LogPixels", check=False)
    run(WINE, "reg", "add", DESKTOP_KEY, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
    process = subprocess.Popen([WINE, str(saver), "/c"], cwd=work)
    try:
        window = wait_for_window(CAPTION, process)
        time.sleep(1.5)  # let it paint
        size = screenshot(window, shot)
        run("xdotool", "windowfocus", "--sync", window, check=False)
        run("xdotool", "key", "Escape")
        process.wait(timeout=30)
    finally:
        if process.poll() is None:
            process.kill()
        if before.returncode == 0:
            old = before.stdout.split()[-1]
            run(WINE, "reg", "add", DESKTOP_KEY, "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                str(int(old, 16)), "/f")
        else:
            run(WINE, "reg", "delete", DESKTOP_KEY, "/v", "LogPixels", "/f", check=False)
    return size


def stored_values():
    listing = run(WINE, "reg", "query", KEY, check=False).stdout
    values = {}
    for line in listing.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] == "REG_DWORD":
            values[parts[0]] = int(parts[2], 16)
    return values


def press(window, keys):
    run("xdotool", "windowfocus", "--sync", window, check=False)
    for key in keys:
        run("xdotool", "key", "--clearmodifiers", key)
        time.sleep(0.3)


def run_dialog(saver, work, keys, shot=None):
    """Starts the saver with /c, presses `keys` in its dialog (which must end
    it) and returns the values stored after, and the screenshot's size."""
    run(WINE, "reg", "delete", f"HKCU\\Software\\{PUBLISHER}", "/f", check=False)
    process = subprocess.Popen([WINE, str(saver), "/c"], cwd=work)
    size = None
    try:
        window = wait_for_window(CAPTION, process)
        time.sleep(1.5)  # let it paint
        if shot:
            size = screenshot(window, shot)
        if stored_values():
            raise SystemExit("showing the dialog wrote to the registry")
        press(window, keys)
        process.wait(timeout=30)
    finally:
        if process.poll() is None:
            process.kill()
    values = stored_values()
    run(WINE, "reg", "delete", f"HKCU\\Software\\{PUBLISHER}", "/f", check=False)
    return values, size


def main():
    player, zvpack, work, shot, shot_192 = (Path(arg).resolve() for arg in sys.argv[1:6])
    repo = Path(__file__).resolve().parents[2]
    shutil.rmtree(work, ignore_errors=True)
    content = work / "content"
    make_content(content, repo)
    saver = work / "SettingsCheck.scr"
    run(WINE, str(zvpack), "build", "--player", windows_path(player), "--output",
        windows_path(saver), windows_path(content / "manifest.json"))

    runs = [
        # The mnemonic of Detail, then Enter for OK.
        (["alt+d", "Return"], {"Sound": 1, "Music": 1, "Sound3": 0, "Detail": 0, "FullScreen": 1}, shot),
        # From OK: Cancel, Sound, Music; Space clears Music; Enter is OK.
        (["Tab", "Tab", "Tab", "space", "Return"],
         {"Sound": 1, "Music": 0, "Sound3": 0, "Detail": 1, "FullScreen": 1}, None),
    ]
    width = height = None
    for keys, expected, picture in runs:
        values, size = run_dialog(saver, work, keys, picture)
        if values != expected:
            raise SystemExit(f"after {' '.join(keys)}: stored values {values}, expected {expected}")
        if size:
            width, height = size
        print(f"settings dialog, {' '.join(keys)}: stored {values}")

    # The frame's edges do not grow with the density: allow them a few pixels.
    width_192, height_192 = photograph_at_dpi(saver, work, 192, shot_192)
    if abs(width_192 - 2 * width) > 12 or abs(height_192 - 2 * height) > 40:
        raise SystemExit(f"at 192 pixels per inch the dialog is {width_192} x {height_192}, "
                         f"at 96 {width} x {height}: expected twice as large")
    print(f"screenshots {shot}, {shot_192}")


if __name__ == "__main__":
    main()
