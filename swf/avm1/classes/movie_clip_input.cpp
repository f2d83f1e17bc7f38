// What MovieClip has for the pointer: dragging, and the properties that a
// clip acting as a button reads (enabled, useHandCursor).
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

// startDrag(lockCenter, left, top, right, bottom): the four bounds only
// count when all are given.
cValue StartDrag(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    if (!clip) return {};
    double bounds[4];
    bool constrained = call.Count() >= 5;
    for (size_t i = 0; constrained && i < 4; ++i) bounds[i] = vm.ToNumber(call.Arg(i + 1));
    clip->StartDrag(vm.ToBoolean(call.Arg(0)), constrained ? bounds : nullptr);
    return {};
}

cValue StopDrag(cMachine& vm, const cCall& call) {
    if (cClip* clip = vm.ClipOf(call.self)) clip->StopDrag();
    return {};
}

const cMethodEntry kMethods[] = {
    {"startDrag", StartDrag},
    {"stopDrag", StopDrag},
};

}  // namespace

void InstallMovieClipInput(cMachine& vm) {
    cObject* prototype = vm.Prototypes().movieClip;
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineHidden(prototype, "enabled", true);
    vm.DefineHidden(prototype, "useHandCursor", true);
}

}  // namespace swf
