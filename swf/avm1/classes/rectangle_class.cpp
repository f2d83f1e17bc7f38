// flash.geom.Rectangle: x, y, width and height are its own properties; the
// edges and corners are computed from them and written back into them.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/geom_package.h"

#include <cmath>
#include <iterator>

namespace swf {

namespace {

double Right(cMachine& vm, const cValue& r) { return NumberMember(vm, r, "x") + NumberMember(vm, r, "width"); }
double Bottom(cMachine& vm, const cValue& r) { return NumberMember(vm, r, "y") + NumberMember(vm, r, "height"); }

cValue NewRectangle(cMachine& vm, std::vector<cValue> fields) {
    return vm.Construct(vm.GetMember(GeomPackage(vm), "Rectangle"), fields);
}

// Comparisons as scripts make them: NaN answers undefined, and a chain of
// them stops at the first answer that is not true.
cValue AtMost(cMachine&, double a, double b) { return std::isnan(a) || std::isnan(b) ? cValue() : cValue(a <= b); }
cValue Below(cMachine&, double a, double b) { return std::isnan(a) || std::isnan(b) ? cValue() : cValue(a < b); }

cValue All(std::initializer_list<cValue> answers) {
    for (const cValue& answer : answers) {
        if (!answer.IsBoolean() || !answer.Boolean()) return answer;
    }
    return true;
}

cValue Contains(cMachine& vm, const cValue& r, double x, double y) {
    return All({AtMost(vm, NumberMember(vm, r, "x"), x), Below(vm, x, Right(vm, r)),
                AtMost(vm, NumberMember(vm, r, "y"), y), Below(vm, y, Bottom(vm, r))});
}

double Min(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : std::min(a, b); }
double Max(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : std::max(a, b); }

cValue Construct(cMachine& vm, const cCall& call) {
    if (!call.self.Object()) return {};
    bool given = call.Count() > 0;
    const char* const fields[] = {"x", "y", "width", "height"};
    for (size_t i = 0; i < 4; ++i) vm.SetMember(call.self, fields[i], given ? call.Arg(i) : cValue(0));
    return call.self;
}

cValue ToString(cMachine& vm, const cCall& call) {
    auto text = [&](const char* name) { return vm.ToString(vm.GetMember(call.self, name)); };
    return "(x=" + text("x") + ", y=" + text("y") + ", w=" + text("width") + ", h=" + text("height") + ")";
}

cValue GetLeft(cMachine& vm, const cCall& call) { return vm.GetMember(call.self, "x"); }
cValue GetTop(cMachine& vm, const cCall& call) { return vm.GetMember(call.self, "y"); }
cValue GetRight(cMachine& vm, const cCall& call) { return Right(vm, call.self); }
cValue GetBottom(cMachine& vm, const cCall& call) { return Bottom(vm, call.self); }

cValue GetTopLeft(cMachine& vm, const cCall& call) {
    return NewPoint(vm, vm.GetMember(call.self, "x"), vm.GetMember(call.self, "y"));
}

cValue GetBottomRight(cMachine& vm, const cCall& call) {
    return NewPoint(vm, Right(vm, call.self), Bottom(vm, call.self));
}

cValue GetSize(cMachine& vm, const cCall& call) {
    return NewPoint(vm, vm.GetMember(call.self, "width"), vm.GetMember(call.self, "height"));
}

// Moving the left or top edge keeps the opposite edge where it was.
void SetLeft(cMachine& vm, const cValue& r, const cValue& left) {
    vm.SetMember(r, "width", Right(vm, r) - vm.ToNumber(left));
    vm.SetMember(r, "x", left);
}

void SetTop(cMachine& vm, const cValue& r, const cValue& top) {
    vm.SetMember(r, "height", Bottom(vm, r) - vm.ToNumber(top));
    vm.SetMember(r, "y", top);
}

void SetRight(cMachine& vm, const cValue& r, const cValue& right) {
    vm.SetMember(r, "width", vm.ToNumber(right) - NumberMember(vm, r, "x"));
}

void SetBottom(cMachine& vm, const cValue& r, const cValue& bottom) {
    vm.SetMember(r, "height", vm.ToNumber(bottom) - NumberMember(vm, r, "y"));
}

cValue SetLeftMethod(cMachine& vm, const cCall& call) { return SetLeft(vm, call.self, call.Arg(0)), cValue(); }
cValue SetTopMethod(cMachine& vm, const cCall& call) { return SetTop(vm, call.self, call.Arg(0)), cValue(); }
cValue SetRightMethod(cMachine& vm, const cCall& call) { return SetRight(vm, call.self, call.Arg(0)), cValue(); }
cValue SetBottomMethod(cMachine& vm, const cCall& call) { return SetBottom(vm, call.self, call.Arg(0)), cValue(); }

cValue SetTopLeft(cMachine& vm, const cCall& call) {
    cValue x = vm.GetMember(call.Arg(0), "x"), y = vm.GetMember(call.Arg(0), "y");
    SetLeft(vm, call.self, x);
    SetTop(vm, call.self, y);
    return {};
}

cValue SetBottomRight(cMachine& vm, const cCall& call) {
    SetRight(vm, call.self, vm.GetMember(call.Arg(0), "x"));
    SetBottom(vm, call.self, vm.GetMember(call.Arg(0), "y"));
    return {};
}

cValue SetSize(cMachine& vm, const cCall& call) {
    vm.SetMember(call.self, "width", vm.GetMember(call.Arg(0), "x"));
    vm.SetMember(call.self, "height", vm.GetMember(call.Arg(0), "y"));
    return {};
}

cValue Clone(cMachine& vm, const cCall& call) {
    return NewRectangle(vm, {vm.GetMember(call.self, "x"), vm.GetMember(call.self, "y"),
                             vm.GetMember(call.self, "width"), vm.GetMember(call.self, "height")});
}

cValue Equals(cMachine& vm, const cCall& call) {
    cObject* other = call.Arg(0).Object();
    if (!other || !vm.InstanceOf(other, vm.GetMember(GeomPackage(vm), "Rectangle").Object())) return false;
    for (const char* field : {"x", "y", "width", "height"}) {
        if (!vm.LooseEquals(vm.GetMember(call.self, field), vm.GetMember(other, field))) return false;
    }
    return true;
}

cValue IsEmpty(cMachine& vm, const cCall& call) {
    return !(NumberMember(vm, call.self, "width") > 0) || !(NumberMember(vm, call.self, "height") > 0);
}

cValue SetEmpty(cMachine& vm, const cCall& call) {
    for (const char* field : {"x", "y", "width", "height"}) vm.SetMember(call.self, field, 0);
    return {};
}

cValue ContainsMethod(cMachine& vm, const cCall& call) {
    return Contains(vm, call.self, vm.ToNumber(call.Arg(0)), vm.ToNumber(call.Arg(1)));
}

cValue ContainsPoint(cMachine& vm, const cCall& call) {
    return Contains(vm, call.self, NumberMember(vm, call.Arg(0), "x"), NumberMember(vm, call.Arg(0), "y"));
}

cValue ContainsRectangle(cMachine& vm, const cCall& call) {
    const cValue& other = call.Arg(0);
    return All({AtMost(vm, NumberMember(vm, call.self, "x"), NumberMember(vm, other, "x")),
                AtMost(vm, NumberMember(vm, call.self, "y"), NumberMember(vm, other, "y")),
                AtMost(vm, Right(vm, other), Right(vm, call.self)),
                AtMost(vm, Bottom(vm, other), Bottom(vm, call.self))});
}

void Grow(cMachine& vm, const cValue& r, double dx, double dy) {
    vm.SetMember(r, "x", NumberMember(vm, r, "x") - dx);
    vm.SetMember(r, "width", NumberMember(vm, r, "width") + 2 * dx);
    vm.SetMember(r, "y", NumberMember(vm, r, "y") - dy);
    vm.SetMember(r, "height", NumberMember(vm, r, "height") + 2 * dy);
}

void Move(cMachine& vm, const cValue& r, double dx, double dy) {
    vm.SetMember(r, "x", NumberMember(vm, r, "x") + dx);
    vm.SetMember(r, "y", NumberMember(vm, r, "y") + dy);
}

cValue Inflate(cMachine& vm, const cCall& call) {
    Grow(vm, call.self, vm.ToNumber(call.Arg(0)), vm.ToNumber(call.Arg(1)));
    return {};
}

cValue InflatePoint(cMachine& vm, const cCall& call) {
    Grow(vm, call.self, NumberMember(vm, call.Arg(0), "x"), NumberMember(vm, call.Arg(0), "y"));
    return {};
}

cValue Offset(cMachine& vm, const cCall& call) {
    Move(vm, call.self, vm.ToNumber(call.Arg(0)), vm.ToNumber(call.Arg(1)));
    return {};
}

cValue OffsetPoint(cMachine& vm, const cCall& call) {
    Move(vm, call.self, NumberMember(vm, call.Arg(0), "x"), NumberMember(vm, call.Arg(0), "y"));
    return {};
}

// An empty overlap is the empty rectangle at the origin.
cValue Intersection(cMachine& vm, const cCall& call) {
    const cValue& other = call.Arg(0);
    double left = Max(NumberMember(vm, call.self, "x"), NumberMember(vm, other, "x"));
    double top = Max(NumberMember(vm, call.self, "y"), NumberMember(vm, other, "y"));
    double right = Min(Right(vm, call.self), Right(vm, other));
    double bottom = Min(Bottom(vm, call.self), Bottom(vm, other));
    if (!(right > left) || !(bottom > top)) return NewRectangle(vm, {0, 0, 0, 0});
    return NewRectangle(vm, {left, top, right - left, bottom - top});
}

cValue Intersects(cMachine& vm, const cCall& call) {
    cValue overlap = Intersection(vm, call);
    return !vm.ToBoolean(vm.CallMethod(overlap, "isEmpty", {}));
}

cValue Union(cMachine& vm, const cCall& call) {
    const cValue& other = call.Arg(0);
    double left = Min(NumberMember(vm, call.self, "x"), NumberMember(vm, other, "x"));
    double top = Min(NumberMember(vm, call.self, "y"), NumberMember(vm, other, "y"));
    double right = Max(Right(vm, call.self), Right(vm, other));
    double bottom = Max(Bottom(vm, call.self), Bottom(vm, other));
    return NewRectangle(vm, {left, top, right - left, bottom - top});
}

const cMethodEntry kMethods[] = {
    {"toString", ToString},
    {"clone", Clone},
    {"equals", Equals},
    {"isEmpty", IsEmpty},
    {"setEmpty", SetEmpty},
    {"contains", ContainsMethod},
    {"containsPoint", ContainsPoint},
    {"containsRectangle", ContainsRectangle},
    {"inflate", Inflate},
    {"inflatePoint", InflatePoint},
    {"offset", Offset},
    {"offsetPoint", OffsetPoint},
    {"intersection", Intersection},
    {"intersects", Intersects},
    {"union", Union},
};

const cAccessorEntry kAccessors[] = {
    {"left", GetLeft, SetLeftMethod},
    {"top", GetTop, SetTopMethod},
    {"right", GetRight, SetRightMethod},
    {"bottom", GetBottom, SetBottomMethod},
    {"topLeft", GetTopLeft, SetTopLeft},
    {"bottomRight", GetBottomRight, SetBottomRight},
    {"size", GetSize, SetSize},
};

}  // namespace

void InstallRectangle(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineAccessors(prototype, kAccessors, std::size(kAccessors), propDontEnum | propDontDelete);
    vm.SetMember(GeomPackage(vm), "Rectangle", ctor);
}

}  // namespace swf
