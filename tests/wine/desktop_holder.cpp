// Holds Wine's desktop open for a whole test run; scripts/with-wine.sh starts
// it, with its output going nowhere, before any test. Wine starts its desktop
// process for the first program that needs a window and closes it when the
// last one ends. A desktop process started for a test inherits that test's
// output pipe, and ctest then waits for the desktop to end as well: a one-
// second test took as long as every window test after it.
#include <windows.h>

int main() {
    GetDesktopWindow();
    Sleep(INFINITE);
}
