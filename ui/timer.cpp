/*
 * Drives every TTimer through one shared hidden message-only window. Each timer takes an id from a
 * counter, registers itself in the window's id map, and arms or kills a Windows timer under that
 * id. On WM_TIMER the window looks up the id and calls Fire, which checks enabled before running
 * OnTimer.
 */
#include "ui/timer.h"

#include <windows.h>

#include <map>

#include "ui/message_target.h"

namespace {

// One hidden message-only window receives the WM_TIMER of every timer. A
// timer is found by its id, so a message that arrives after the timer was
// destroyed finds nothing.
class cTimerWindow : public cMessageTarget {
public:
    static cTimerWindow& Instance() {
        static cTimerWindow window;
        return window;
    }

    std::map<unsigned, TTimer*> timers;
    unsigned nextId = 1;

    HWND Window() {
        // The window is created on first use. HWND_MESSAGE keeps it from ever being shown.
        if (!handle) {
            WindowParams params{"TTimerWindow"};
            params.parent = HWND_MESSAGE;
            CreateFrameworkWindow(params);
        }
        return handle;
    }

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER) {
            auto found = timers.find(static_cast<unsigned>(wParam));
            if (found != timers.end())
                found->second->Fire();
            return 0;
        }
        return cMessageTarget::WndProc(message, wParam, lParam);
    }
};

}  // namespace

TTimer::TTimer(TimerArgs args)
    : OnTimer(std::move(args.onTimer)), interval(args.interval), enabled(args.enabled) {
    cTimerWindow& window = cTimerWindow::Instance();
    // Ids start at 1 and only increase, so a late WM_TIMER for a destroyed timer does not reach a
    // newer one.
    id = window.nextId++;
    window.timers[id] = this;
    Update();
}

TTimer::~TTimer() {
    cTimerWindow& window = cTimerWindow::Instance();
    if (running)
        KillTimer(window.Window(), id);
    window.timers.erase(id);
}

void TTimer::SetEnabled(bool enable) {
    if (enable == enabled)
        return;
    enabled = enable;
    Update();
}

void TTimer::SetInterval(unsigned milliseconds) {
    interval = milliseconds;
    Update();
}

void TTimer::Update() {
    HWND window = cTimerWindow::Instance().Window();
    if (running)
        KillTimer(window, id);
    // Killing before re-arming restarts the interval, and a zero interval keeps an enabled timer
    // stopped.
    running = enabled && interval > 0;
    if (running)
        SetTimer(window, id, interval, nullptr);
}

void TTimer::Fire() {
    if (enabled && OnTimer)
        OnTimer();
}
