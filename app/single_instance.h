// One copy per command line: a named mutex "ZelvioSaver" + the argument text,
// and bringing a running first copy forward.
#pragma once

#include <windows.h>

#include <string>

std::string InstanceMutexName(const char* arguments);

// Restores the running copy whose hidden application window (class
// "TApplication") carries `title` and brings its last active window to the
// front. False when no such copy was found.
bool BringFirstCopyForward(const char* title);
