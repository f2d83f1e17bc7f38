// The player's entry point: Windows passes the screensaver switches as the
// command line.
#include <windows.h>

#include "app/entry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) { return SaverMain(arguments); }
