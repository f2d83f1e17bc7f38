// The display monitors that a running saver covers. The list comes through a
// replaceable source, so that tests can stand in for two or three monitors.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

struct DisplayMonitor {
    RECT bounds;  // in virtual-screen pixels; the primary's top left is 0,0
    bool primary;
};

using MonitorSource = std::function<std::vector<DisplayMonitor>()>;

// The system's monitors, through EnumDisplayMonitors.
std::vector<DisplayMonitor> SystemMonitors();
