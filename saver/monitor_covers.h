// cMonitorCovers: a running saver's black covers, one per monitor besides the
// primary, which the saver window itself covers. Arrange follows the monitors
// as they are now, so a change of the display set-up is met by calling it again.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "saver/display_monitors.h"
#include "saver/monitor_cover.h"

class cMonitorCovers {
public:
    // Input on a cover goes to `saverWindow`; `monitors` null means the system's.
    cMonitorCovers(HWND saverWindow, MonitorSource monitors);

    // One cover over each monitor but the primary: made, moved or destroyed
    // as needed. New covers show at once while the covers are shown.
    void Arrange();
    void Show();
    void Hide();
    // Destroys the covers until the next Arrange.
    void Remove();
    // Whether the covers made from now on stay on top.
    void SetStayOnTop(bool onTop);

    const std::vector<std::unique_ptr<TForm_MonitorCover>>& Covers() const { return covers; }

private:
    HWND saverWindow;
    MonitorSource monitors;
    std::vector<std::unique_ptr<TForm_MonitorCover>> covers;
    bool shown = false;
    TFormStyle style = TFormStyle::fsStayOnTop;
};
