// Boolean: the wrapper class.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

bool BooleanOf(cMachine& vm, const cValue& self) {
    if (cObject* o = self.Object(); o && o->Primitive().IsBoolean()) return o->Primitive().Boolean();
    return vm.ToBoolean(self);
}

cValue Construct(cMachine& vm, const cCall& call) {
    bool b = vm.ToBoolean(call.Arg(0));
    // Called as a function, Boolean() converts nothing and gives undefined.
    if (!call.constructing) return call.Count() ? cValue(b) : cValue();
    if (cObject* o = call.self.Object()) o->SetPrimitive(b);
    return call.self;
}

cValue ToString(cMachine& vm, const cCall& call) { return BooleanOf(vm, call.self) ? "true" : "false"; }
cValue ValueOf(cMachine& vm, const cCall& call) { return BooleanOf(vm, call.self); }

const cMethodEntry kMethods[] = {
    {"toString", ToString},
    {"valueOf", ValueOf},
};

}  // namespace

void InstallBoolean(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    prototype->SetPrimitive(false);
    vm.MutablePrototypes().boolean = prototype;
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineHidden(vm.Global(), "Boolean", ctor);
}

}  // namespace swf
