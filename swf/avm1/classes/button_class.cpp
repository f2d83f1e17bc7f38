// Button: the prototype of the buttons a movie places, with the properties
// that the pointer reads (enabled, useHandCursor).
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

namespace swf {

namespace {

cValue Construct(cMachine&, const cCall& call) { return call.self; }

}  // namespace

void InstallButton(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    vm.MutablePrototypes().button = prototype;
    vm.DefineHidden(prototype, "enabled", true);
    vm.DefineHidden(prototype, "useHandCursor", true);
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineHidden(vm.Global(), "Button", ctor);
}

}  // namespace swf
