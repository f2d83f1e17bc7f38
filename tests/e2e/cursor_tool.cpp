// e2e_cursor set X Y: puts Wine's own cursor at X, Y, so that the moves that
// a test makes with xdotool are measured from a known position.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Wine moves its cursor through the X server, so the new place shows in
// GetCursorPos a little later: wait for it (2 seconds at most).
bool PlaceCursor(int x, int y) {
    if (!SetCursorPos(x, y)) return false;
    for (int tries = 0; tries < 200; ++tries) {
        POINT at = {};
        if (GetCursorPos(&at) && at.x == x && at.y == y) return true;
        Sleep(10);
    }
    return false;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "set") == 0)
        return PlaceCursor(std::atoi(argv[2]), std::atoi(argv[3])) ? 0 : 1;
    std::fprintf(stderr, "usage: e2e_cursor set X Y\n");
    return 2;
}
