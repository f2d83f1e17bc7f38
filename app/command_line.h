// The standard screensaver switches: /s full screen, /p or /l with a window
// handle for the preview, /c settings, /a with a window handle for changing
// the password; anything else means settings.
#pragma once

#include "app/run_mode.h"

// Decides the run mode and sets gRunMode, gTargetWindow and gStartForeground.
RunMode ParseCommandLine(const char* arguments);

// True for a full-screen run in interactive mode: the whole argument text is
// "/s /i" in any mix of case.
bool IsInteractiveRun(const char* arguments);
