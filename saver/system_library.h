// Loading a library of the operating system from the system folder only, so
// that a file of the same name beside the executable (a saver may sit in a
// downloads folder) is never run in its place.
#pragma once

#include <windows.h>

// The module, or null when the system folder has no such library.
HMODULE LoadSystemLibrary(const char* fileName);
