// Function: call and apply, for calling a function on a chosen object.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

// Function(v) gives v back unchanged; with nothing to give back, a bare
// object with no prototype.
cValue Construct(cMachine& vm, const cCall& call) {
    if (call.Count() > 0) return call.Arg(0);
    return call.constructing ? call.self : cValue(vm.NewObject(nullptr));
}

// A missing or null `this` becomes the global object, as in the format's player.
cValue ThisOrGlobal(cMachine& vm, const cValue& v) { return v.IsNullish() ? cValue(vm.Global()) : v; }

cValue CallMethod(cMachine& vm, const cCall& call) {
    std::vector<cValue> args(call.args.begin() + (call.Count() > 0 ? 1 : 0), call.args.end());
    return vm.Call(call.self, ThisOrGlobal(vm, call.Arg(0)), args);
}

cValue Apply(cMachine& vm, const cCall& call) {
    std::vector<cValue> args;
    if (cObject* list = call.Arg(1).Object()) {
        if (list->IsArray()) {
            args = vm.ArrayValues(list);
        } else {
            double n = vm.ToNumber(vm.GetMember(list, "length"));
            for (size_t i = 0; i < n && i < cMachine::kMaxArrayLength; ++i) {
                args.push_back(vm.GetMember(list, std::to_string(i)));
            }
        }
    }
    return vm.Call(call.self, ThisOrGlobal(vm, call.Arg(0)), args);
}

cValue ToString(cMachine&, const cCall&) { return "[type Function]"; }

const cMethodEntry kMethods[] = {
    {"call", CallMethod},
    {"apply", Apply},
    {"toString", ToString},
};

}  // namespace

void InstallFunction(cMachine& vm) {
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, vm.Prototypes().function);
    vm.DefineMethods(vm.Prototypes().function, kMethods, std::size(kMethods));
    vm.DefineHidden(vm.Global(), "Function", ctor);
}

}  // namespace swf
