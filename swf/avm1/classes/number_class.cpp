// Number: the wrapper class, toString with a radix, and its constants.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/conversions.h"
#include "swf/avm1/machine.h"

#include <cfloat>
#include <cmath>
#include <iterator>

namespace swf {

namespace {

double NumberOf(cMachine& vm, const cValue& self) {
    if (self.IsNumber()) return self.Number();
    if (cObject* o = self.Object(); o && o->Primitive().IsNumber()) return o->Primitive().Number();
    return vm.ToNumber(self);
}

cValue Construct(cMachine& vm, const cCall& call) {
    double n = call.Count() ? vm.ToNumber(call.Arg(0)) : 0;
    if (!call.constructing) return n;
    if (cObject* o = call.self.Object()) o->SetPrimitive(n);
    return call.self;
}

cValue ToString(cMachine& vm, const cCall& call) {
    double n = NumberOf(vm, call.self);
    int radix = call.Arg(0).IsUndefined() ? 10 : vm.ToInt32(call.Arg(0));
    return NumberToString(n, radix);
}

cValue ValueOf(cMachine& vm, const cCall& call) { return NumberOf(vm, call.self); }

const cMethodEntry kMethods[] = {
    {"toString", ToString},
    {"valueOf", ValueOf},
};

}  // namespace

void InstallNumber(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    prototype->SetPrimitive(0.0);
    vm.MutablePrototypes().number = prototype;
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    const std::pair<const char*, double> constants[] = {
        {"MAX_VALUE", DBL_MAX},          {"MIN_VALUE", 5e-324},
        {"NaN", NAN},                    {"NEGATIVE_INFINITY", -INFINITY},
        {"POSITIVE_INFINITY", INFINITY},
    };
    for (const auto& [name, value] : constants) {
        ctor->Define(vm.Key(name), name, value).flags = propDontEnum | propDontDelete | propReadOnly;
    }
    vm.DefineHidden(vm.Global(), "Number", ctor);
}

}  // namespace swf
