// Camera and Microphone: a saver opens no capture device. The classes list
// no devices, and asking for one gives null, as on a machine without any.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

namespace swf {

namespace {

cValue NoDevice(cMachine&, const cCall&) { return cValue::Null(); }

cValue Itself(cMachine&, const cCall& call) { return call.self; }

void InstallDeviceClass(cMachine& vm, const char* name) {
    cObject* ctor = vm.NewNativeFunction(Itself);
    vm.MakeClass(ctor, vm.NewObject());
    vm.DefineHidden(ctor, "get", vm.NewNativeFunction(NoDevice));
    vm.DefineHidden(ctor, "names", vm.NewArray());
    vm.DefineHidden(vm.Global(), name, ctor);
}

}  // namespace

void InstallCaptureDevices(cMachine& vm) {
    InstallDeviceClass(vm, "Camera");
    InstallDeviceClass(vm, "Microphone");
}

}  // namespace swf
