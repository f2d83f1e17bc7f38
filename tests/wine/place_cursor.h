// Puts Wine's cursor at a known place for tests that measure mouse moves.
#pragma once

#include <windows.h>

// Three things stand between SetCursorPos and the X pointer under Wine:
// - until this process has the desktop window, Wine's cursor is clipped to an
//   empty rectangle, so every position reads (0,0);
// - Wine moves the X pointer only when its own idea of the cursor changes, and
//   that idea outlives the programs that set it, while xdotool may have moved
//   the X pointer since: so step beside the target first;
// - GetCursorPos asks X once Wine's own value is 100 ms old: wait for X.
inline bool PlaceCursor(int x, int y) {
    GetDesktopWindow();
    SetCursorPos(x + 1, y);
    if (!SetCursorPos(x, y)) return false;
    for (int tries = 0; tries < 200; ++tries) {
        POINT at = {};
        if (GetCursorPos(&at) && at.x == x && at.y == y) return true;
        Sleep(10);
    }
    return false;
}
