// setInterval, setTimeout, clearInterval and clearTimeout.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

// (function, ms, args...) or (object, "method", ms, args...); undefined
// when the call names no callback or no interval.
cValue Schedule(cMachine& vm, const cCall& call, bool repeat) {
    cObject* first = call.Arg(0).Object();
    if (!first) return {};
    bool isFunction = first->IsFunction();
    // In the function form the interval is argument 1; in the object form it is argument 2, after
    // the method name. For example, setInterval(obj, "tick", 100, 1, 2) gives method "tick",
    // interval 100 and args [1, 2].
    size_t intervalAt = isFunction ? 1 : 2;
    // With no argument at the interval position, or an undefined one, no timer is added and the
    // call answers undefined.
    if (call.Count() <= intervalAt || call.Arg(intervalAt).IsUndefined()) return {};
    std::string method = isFunction ? "" : vm.ToString(call.Arg(1));
    double interval = vm.ToNumber(call.Arg(intervalAt));
    // Everything after the interval is passed on as the callback's arguments.
    std::vector<cValue> args(call.args.begin() + long(intervalAt) + 1, call.args.end());
    return vm.Timers().Add(first, method, interval, std::move(args), repeat);
}

cValue SetInterval(cMachine& vm, const cCall& call) { return Schedule(vm, call, true); }
cValue SetTimeout(cMachine& vm, const cCall& call) { return Schedule(vm, call, false); }

cValue Clear(cMachine& vm, const cCall& call) {
    // Only a number argument is treated as an id. A string such as "3" clears nothing.
    if (call.Arg(0).IsNumber()) vm.Timers().Remove(vm.ToInt32(call.Arg(0)));
    return {};
}

// Both clear functions share Clear, so clearTimeout can end an interval and clearInterval can end
// a timeout.
const cMethodEntry kFunctions[] = {
    {"setInterval", SetInterval},
    {"setTimeout", SetTimeout},
    {"clearInterval", Clear},
    {"clearTimeout", Clear},
};

}  // namespace

void InstallTimerFunctions(cMachine& vm) { vm.DefineMethods(vm.Global(), kFunctions, std::size(kFunctions)); }

}  // namespace swf
