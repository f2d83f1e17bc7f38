/*
 * Pairs the secondary monitors with covers by index on each Arrange, keeping the shown flag and
 * the style so that covers made later match.
 */
#include "saver/monitor_covers.h"

#include <utility>

cMonitorCovers::cMonitorCovers(HWND saverWindow, MonitorSource monitors)
    : saverWindow(saverWindow), monitors(monitors ? std::move(monitors) : SystemMonitors) {}

void cMonitorCovers::Arrange() {
    std::vector<RECT> secondaries;
    for (const DisplayMonitor& monitor : monitors()) {
        if (!monitor.primary)
            secondaries.push_back(monitor.bounds);
    }
    // Shrinking destroys the covers beyond the new count; the remaining ones are moved over the
    // monitors at their index.
    if (covers.size() > secondaries.size())
        covers.resize(secondaries.size());
    for (size_t i = 0; i < secondaries.size(); ++i) {
        if (i < covers.size()) {
            covers[i]->Cover(secondaries[i]);
            continue;
        }
        // The style applies only here at creation, so SetStayOnTop leaves existing covers as they
        // are.
        covers.push_back(std::make_unique<TForm_MonitorCover>(saverWindow, secondaries[i], style));
        if (shown)
            covers.back()->ShowBehindFocus();
    }
}

void cMonitorCovers::Show() {
    shown = true;
    for (auto& cover : covers)
        cover->ShowBehindFocus();
}

void cMonitorCovers::Hide() {
    shown = false;
    for (auto& cover : covers)
        cover->Hide();
}

void cMonitorCovers::Remove() { covers.clear(); }

void cMonitorCovers::SetStayOnTop(bool onTop) {
    style = onTop ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal;
}
