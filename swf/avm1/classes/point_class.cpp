// flash.geom.Point.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/geom_package.h"

#include <cmath>
#include <iterator>

namespace swf {

cObject* GeomPackage(cMachine& vm) {
    cObject* flash = vm.GetMember(vm.Global(), "flash").Object();
    if (!flash) {
        flash = vm.NewObject();
        vm.DefineHidden(vm.Global(), "flash", flash);
    }
    cObject* geom = vm.GetMember(flash, "geom").Object();
    if (!geom) {
        geom = vm.NewObject();
        vm.SetMember(flash, "geom", geom);
    }
    return geom;
}

cValue NewPoint(cMachine& vm, const cValue& x, const cValue& y) {
    return vm.Construct(vm.GetMember(GeomPackage(vm), "Point"), {x, y});
}

double NumberMember(cMachine& vm, const cValue& o, const char* name) { return vm.ToNumber(vm.GetMember(o, name)); }

namespace {

cValue Construct(cMachine& vm, const cCall& call) {
    if (!call.self.Object()) return {};
    bool given = call.Count() > 0;
    vm.SetMember(call.self, "x", given ? call.Arg(0) : cValue(0));
    vm.SetMember(call.self, "y", given ? call.Arg(1) : cValue(0));
    return call.self;
}

cValue ToString(cMachine& vm, const cCall& call) {
    return "(x=" + vm.ToString(vm.GetMember(call.self, "x")) + ", y=" + vm.ToString(vm.GetMember(call.self, "y")) + ")";
}

cValue Length(cMachine& vm, const cCall& call) {
    return std::hypot(NumberMember(vm, call.self, "x"), NumberMember(vm, call.self, "y"));
}

cValue Add(cMachine& vm, const cCall& call) {
    return NewPoint(vm, NumberMember(vm, call.self, "x") + NumberMember(vm, call.Arg(0), "x"),
                    NumberMember(vm, call.self, "y") + NumberMember(vm, call.Arg(0), "y"));
}

cValue Subtract(cMachine& vm, const cCall& call) {
    return NewPoint(vm, NumberMember(vm, call.self, "x") - NumberMember(vm, call.Arg(0), "x"),
                    NumberMember(vm, call.self, "y") - NumberMember(vm, call.Arg(0), "y"));
}

cValue Clone(cMachine& vm, const cCall& call) {
    return NewPoint(vm, vm.GetMember(call.self, "x"), vm.GetMember(call.self, "y"));
}

cValue Equals(cMachine& vm, const cCall& call) {
    cObject* other = call.Arg(0).Object();
    if (!other) return false;
    return vm.LooseEquals(vm.GetMember(call.self, "x"), vm.GetMember(other, "x")) &&
           vm.LooseEquals(vm.GetMember(call.self, "y"), vm.GetMember(other, "y"));
}

// Only a point of two numbers changes.
cValue Normalize(cMachine& vm, const cCall& call) {
    cValue x = vm.GetMember(call.self, "x"), y = vm.GetMember(call.self, "y");
    if (!x.IsNumber() || !y.IsNumber()) return {};
    double length = std::hypot(x.Number(), y.Number());
    if (!(length > 0)) return {};
    double factor = vm.ToNumber(call.Arg(0)) / length;
    vm.SetMember(call.self, "x", x.Number() * factor);
    vm.SetMember(call.self, "y", y.Number() * factor);
    return {};
}

cValue Offset(cMachine& vm, const cCall& call) {
    vm.SetMember(call.self, "x", NumberMember(vm, call.self, "x") + vm.ToNumber(call.Arg(0)));
    vm.SetMember(call.self, "y", NumberMember(vm, call.self, "y") + vm.ToNumber(call.Arg(1)));
    return {};
}

// Through the first point's own subtract, so only points measure.
cValue Distance(cMachine& vm, const cCall& call) {
    if (!call.Arg(0).Object()) return {};
    cValue difference = vm.CallMethod(call.Arg(0), "subtract", {call.Arg(1)});
    return vm.GetMember(difference, "length");
}

cValue Interpolate(cMachine& vm, const cCall& call) {
    double f = vm.ToNumber(call.Arg(2));
    auto mix = [&](const char* name) {
        double from = NumberMember(vm, call.Arg(0), name), to = NumberMember(vm, call.Arg(1), name);
        return to + f * (from - to);
    };
    return NewPoint(vm, mix("x"), mix("y"));
}

cValue Polar(cMachine& vm, const cCall& call) {
    double length = vm.ToNumber(call.Arg(0)), angle = vm.ToNumber(call.Arg(1));
    return NewPoint(vm, length * std::cos(angle), length * std::sin(angle));
}

const cMethodEntry kMethods[] = {
    {"toString", ToString}, {"add", Add},           {"subtract", Subtract}, {"clone", Clone},
    {"equals", Equals},     {"normalize", Normalize}, {"offset", Offset},
};

const cMethodEntry kStatics[] = {
    {"distance", Distance},
    {"interpolate", Interpolate},
    {"polar", Polar},
};

}  // namespace

void InstallPoint(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    const cAccessorEntry length[] = {{"length", Length, nullptr}};
    vm.DefineAccessors(prototype, length, std::size(length), propDontEnum | propDontDelete);
    vm.DefineMethods(ctor, kStatics, std::size(kStatics));
    vm.SetMember(GeomPackage(vm), "Point", ctor);
}

}  // namespace swf
