// NetStream and Video: a saver plays no video stream. The classes are there
// for movies that look for them before they build their player.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

namespace swf {

namespace {

cValue Itself(cMachine&, const cCall& call) { return call.self; }

void InstallEmptyClass(cMachine& vm, const char* name) {
    cObject* ctor = vm.NewNativeFunction(Itself);
    vm.MakeClass(ctor, vm.NewObject());
    vm.DefineHidden(vm.Global(), name, ctor);
}

}  // namespace

void InstallVideoClasses(cMachine& vm) {
    InstallEmptyClass(vm, "NetStream");
    InstallEmptyClass(vm, "Video");
}

}  // namespace swf
