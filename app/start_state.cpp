// The program-wide start-up state, written once while the program starts.
#include "app/run_mode.h"

cAppManZVO* gAppMan = nullptr;
cSettingsZVO* gSettings = nullptr;
RunMode gRunMode = RunMode::Settings;
HWND gTargetWindow = nullptr;
HWND gStartForeground = nullptr;
