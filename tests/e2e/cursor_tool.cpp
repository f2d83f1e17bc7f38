// e2e_cursor set X Y: puts Wine's own cursor at X, Y, so that the moves that
// a test makes with xdotool are measured from a known position.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "wine/place_cursor.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "set") == 0)
        return PlaceCursor(std::atoi(argv[2]), std::atoi(argv[3])) ? 0 : 1;
    std::fprintf(stderr, "usage: e2e_cursor set X Y\n");
    return 2;
}
