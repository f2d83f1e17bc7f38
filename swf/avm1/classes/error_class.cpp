// Error: what scripts throw. The prototype holds the default name and
// message; an error made with a message keeps its own.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

cValue Construct(cMachine& vm, const cCall& call) {
    if (call.Count() > 0 && !call.Arg(0).IsUndefined()) vm.SetMember(call.self, "message", call.Arg(0));
    return call.self;
}

cValue ToString(cMachine& vm, const cCall& call) { return vm.GetMember(call.self, "message"); }

const cMethodEntry kMethods[] = {
    {"toString", ToString},
};

}  // namespace

void InstallError(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineHidden(prototype, "name", "Error");
    vm.DefineHidden(prototype, "message", "Error");
    vm.DefineHidden(vm.Global(), "Error", ctor);
}

}  // namespace swf
