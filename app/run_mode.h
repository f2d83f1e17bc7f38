// The run modes and the program-wide start-up state that the windows read.
#pragma once

#include <windows.h>

#include <cstdint>

class cAppManZVO;
class cSettingsZVO;

enum class RunMode : uint8_t {
    Run = 0,             // /s: full-screen movie window
    Preview = 1,         // /p or /l: child of the display panel's preview window
    Settings = 2,        // /c or anything else: settings dialog
    ChangePassword = 3,  // /a: the password-change routine, no window
};

// Written once during start-up, read by the windows.
extern cAppManZVO* gAppMan;        // null when its construction failed
extern cSettingsZVO* gSettings;
extern RunMode gRunMode;
extern HWND gTargetWindow;         // window handle from the command line, or null
extern HWND gStartForeground;      // foreground window when the command line was parsed
