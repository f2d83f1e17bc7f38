// Mouse: the pointer's listeners (onMouseDown, onMouseUp, onMouseMove) and
// whether the pointer shows over the movie.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

// Both answer 1 when the pointer showed before, else 0.
cValue Show(cMachine& vm, const cCall&) {
    bool was = vm.Input().mouseVisible;
    vm.Input().mouseVisible = true;
    return was ? 1 : 0;
}

cValue Hide(cMachine& vm, const cCall&) {
    bool was = vm.Input().mouseVisible;
    vm.Input().mouseVisible = false;
    return was ? 1 : 0;
}

const cMethodEntry kMethods[] = {
    {"show", Show},
    {"hide", Hide},
};

}  // namespace

void InstallMouse(cMachine& vm) {
    cObject* mouse = vm.NewObject();
    vm.DefineMethods(mouse, kMethods, std::size(kMethods));
    vm.CallMethod(vm.GetMember(vm.Global(), "AsBroadcaster"), "initialize", {mouse});
    vm.DefineHidden(vm.Global(), "Mouse", mouse);
}

}  // namespace swf
