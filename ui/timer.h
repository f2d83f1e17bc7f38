// TTimer: a message-based timer. OnTimer runs from the message loop, on the
// user-interface thread, while the timer is enabled with a non-zero interval.
#pragma once

#include <functional>

struct TimerArgs {
    unsigned interval = 1000;  // milliseconds
    bool enabled = true;
    std::function<void()> onTimer;
};

class TTimer {
public:
    explicit TTimer(TimerArgs args = {});
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;
    ~TTimer();

    bool Enabled() const { return enabled; }
    void SetEnabled(bool enable);
    unsigned Interval() const { return interval; }
    // Starts the interval again when the timer runs.
    void SetInterval(unsigned milliseconds);

    std::function<void()> OnTimer;

    // Called by the timer window for each WM_TIMER.
    void Fire();

private:
    void Update();

    unsigned interval;
    bool enabled;
    unsigned id;
    bool running = false;
};
