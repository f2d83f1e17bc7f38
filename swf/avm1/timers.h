// setInterval and setTimeout: callbacks that fall due with the movie's time,
// which the host moves on frame by frame.
#pragma once

#include "swf/avm1/value.h"

#include <map>
#include <string>
#include <vector>

namespace swf {

class cMachine;
class cObject;

class cTimers {
public:
    // The id scripts clear it with; ids count from 1 for the movie's life.
    int Add(cValue target, std::string method, double intervalMs, std::vector<cValue> args, bool repeat);
    bool Remove(int id);
    // Moves the clock on and calls every timer due by then, the earliest
    // first; a timer added by a callback waits at least until the next call.
    void Advance(cMachine& vm, double ms);
    void VisitReferences(std::vector<cObject*>& out) const;

private:
    struct Timer {
        cValue target;       // the function, or the object whose method is called
        std::string method;  // empty when the target is the function
        double intervalMs;
        double dueMs;
        std::vector<cValue> args;
        bool repeat;
    };

    std::map<int, Timer> timers_;
    int nextId_ = 1;
    double nowMs_ = 0;
};

}  // namespace swf
