#include "swf/avm1/timers.h"

#include "swf/avm1/machine.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// A callback that falls due more often than this would starve the frames.
constexpr double kShortestIntervalMs = 10;
// Timers that are late fire once, never in a burst to catch up.
constexpr int kMaxCallsPerAdvance = 1000;

}  // namespace

int cTimers::Add(cValue target, std::string method, double intervalMs, std::vector<cValue> args, bool repeat) {
    if (!std::isfinite(intervalMs) || intervalMs < 0) intervalMs = 0;
    if (repeat) intervalMs = std::max(intervalMs, kShortestIntervalMs);
    int id = nextId_++;
    timers_[id] = Timer{std::move(target), std::move(method), intervalMs, nowMs_ + intervalMs, std::move(args), repeat};
    return id;
}

bool cTimers::Remove(int id) { return timers_.erase(id) > 0; }

void cTimers::Advance(cMachine& vm, double ms) {
    nowMs_ += ms;
    const int lastId = nextId_ - 1;
    for (int calls = 0; calls < kMaxCallsPerAdvance; ++calls) {
        auto due = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->first > lastId || it->second.dueMs > nowMs_) continue;
            if (due == timers_.end() || it->second.dueMs < due->second.dueMs) due = it;
        }
        if (due == timers_.end()) return;
        Timer timer = due->second;
        if (timer.repeat) {
            due->second.dueMs = std::max(timer.dueMs + timer.intervalMs, nowMs_ + kShortestIntervalMs / 2);
        } else {
            timers_.erase(due);
        }
        if (timer.method.empty())
            vm.CallFromHost(timer.target, cValue(), timer.args);
        else
            vm.CallMethodFromHost(timer.target, timer.method, timer.args);
    }
}

void cTimers::VisitReferences(std::vector<cObject*>& out) const {
    for (const auto& [id, timer] : timers_) {
        if (cObject* o = timer.target.Object()) out.push_back(o);
        for (const cValue& v : timer.args) {
            if (cObject* o = v.Object()) out.push_back(o);
        }
    }
}

}  // namespace swf
