// flash.geom.Matrix: the six numbers of an affine transform, a b c d tx ty.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/geom_package.h"

#include <cmath>
#include <iterator>

namespace swf {

namespace {

// The order here matches both cAffine's fields and the constructor's arguments, and Write and
// ToString pair the two by position.
const char* const kFields[] = {"a", "b", "c", "d", "tx", "ty"};

struct cAffine {
    double a, b, c, d, tx, ty;
};

cAffine Read(cMachine& vm, const cValue& m) {
    return {NumberMember(vm, m, "a"),  NumberMember(vm, m, "b"),  NumberMember(vm, m, "c"),
            NumberMember(vm, m, "d"),  NumberMember(vm, m, "tx"), NumberMember(vm, m, "ty")};
}

void Write(cMachine& vm, const cValue& m, const cAffine& t) {
    const double values[] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    for (size_t i = 0; i < 6; ++i) vm.SetMember(m, kFields[i], values[i]);
}

// First `first`, then `second`.
cAffine Concat(const cAffine& first, const cAffine& second) {
    // Points are treated as row vectors, so a point goes through first and then through second.
    // For example, first = translate tx 10 and second = scale 2 give tx 10*2 = 20.
    return {first.a * second.a + first.b * second.c,
            first.a * second.b + first.b * second.d,
            first.c * second.a + first.d * second.c,
            first.c * second.b + first.d * second.d,
            first.tx * second.a + first.ty * second.c + second.tx,
            first.tx * second.b + first.ty * second.d + second.ty};
}

// With no arguments, the matrix is the identity. Otherwise the six arguments are stored exactly as
// given and are not converted to numbers.
cValue Construct(cMachine& vm, const cCall& call) {
    if (!call.self.Object()) return {};
    if (call.Count() == 0) {
        Write(vm, call.self, {1, 0, 0, 1, 0, 0});
    } else {
        for (size_t i = 0; i < 6; ++i) vm.SetMember(call.self, kFields[i], call.Arg(i));
    }
    return call.self;
}

// For example, the identity reads "(a=1, b=0, c=0, d=1, tx=0, ty=0)".
cValue ToString(cMachine& vm, const cCall& call) {
    std::string out = "(";
    for (size_t i = 0; i < 6; ++i) {
        if (i > 0) out += ", ";
        out += std::string(kFields[i]) + "=" + vm.ToString(vm.GetMember(call.self, kFields[i]));
    }
    return out + ")";
}

// The copy is made through whatever Matrix the flash.geom package holds at call time, with the
// fields passed unconverted.
cValue Clone(cMachine& vm, const cCall& call) {
    std::vector<cValue> fields;
    for (const char* field : kFields) fields.push_back(vm.GetMember(call.self, field));
    return vm.Construct(vm.GetMember(GeomPackage(vm), "Matrix"), fields);
}

cValue Identity(cMachine& vm, const cCall& call) {
    Write(vm, call.self, {1, 0, 0, 1, 0, 0});
    return {};
}

cValue ConcatMethod(cMachine& vm, const cCall& call) {
    // The argument's transform is applied after this matrix's own transform.
    Write(vm, call.self, Concat(Read(vm, call.self), Read(vm, call.Arg(0))));
    return {};
}

cValue Scale(cMachine& vm, const cCall& call) {
    double sx = vm.ToNumber(call.Arg(0)), sy = vm.ToNumber(call.Arg(1));
    // Scaling is applied after the existing transform, so the translation scales as well: tx 5
    // followed by scale(2, 3) gives tx 10.
    Write(vm, call.self, Concat(Read(vm, call.self), {sx, 0, 0, sy, 0, 0}));
    return {};
}

cValue Rotate(cMachine& vm, const cCall& call) {
    double angle = vm.ToNumber(call.Arg(0));
    // An angle of 0 skips the read and write entirely, so fields that are not numbers are left as
    // they are. Any other angle rewrites all six fields as numbers.
    if (angle == 0) return {};
    double cos = std::cos(angle), sin = std::sin(angle);
    // For an angle of π/2, cos is 0 and sin is 1, so the point (1, 0) maps to (0, 1).
    Write(vm, call.self, Concat(Read(vm, call.self), {cos, sin, -sin, cos, 0, 0}));
    return {};
}

cValue Translate(cMachine& vm, const cCall& call) {
    cAffine t = Read(vm, call.self);
    // The offsets are added straight to tx and ty without passing through a to d, so the move
    // happens after the existing transform.
    t.tx += vm.ToNumber(call.Arg(0));
    t.ty += vm.ToNumber(call.Arg(1));
    Write(vm, call.self, t);
    return {};
}

cValue Invert(cMachine& vm, const cCall& call) {
    cAffine t = Read(vm, call.self);
    double determinant = t.a * t.d - t.b * t.c;
    // A matrix whose determinant is 0 has no inverse, and it is reset to the identity.
    if (determinant == 0) {
        Write(vm, call.self, {1, 0, 0, 1, 0, 0});
        return {};
    }
    // The 2x2 part is inverted over the determinant, and the translation is the negated old offset
    // run through that inverse. For example, a=d=2 and tx=10 give a=d=0.5 and tx=-5.
    cAffine inverse{t.d / determinant, -t.b / determinant, -t.c / determinant, t.a / determinant, 0, 0};
    inverse.tx = -(inverse.a * t.tx + inverse.c * t.ty);
    inverse.ty = -(inverse.b * t.tx + inverse.d * t.ty);
    Write(vm, call.self, inverse);
    return {};
}

// Only an argument that is absent takes the default. An argument passed as undefined is still
// converted.
double OptionalNumber(cMachine& vm, const cCall& call, size_t i, double otherwise) {
    return call.Count() > i ? vm.ToNumber(call.Arg(i)) : otherwise;
}

cValue CreateBox(cMachine& vm, const cCall& call) {
    double sx = vm.ToNumber(call.Arg(0)), sy = vm.ToNumber(call.Arg(1));
    double angle = vm.ToNumber(call.Arg(2));
    // The angle is converted and used even when it is absent, unlike createGradientBox's optional
    // angle.
    double cos = std::cos(angle), sin = std::sin(angle);
    Write(vm, call.self,
          {cos * sx, sin * sy, -sin * sx, cos * sy, OptionalNumber(vm, call, 3, 0), OptionalNumber(vm, call, 4, 0)});
    return {};
}

// A gradient's square is 1638.4 twips wide (32768 / 20).
cValue CreateGradientBox(cMachine& vm, const cCall& call) {
    double width = vm.ToNumber(call.Arg(0)), height = vm.ToNumber(call.Arg(1));
    double angle = OptionalNumber(vm, call, 2, 0);
    double cos = std::cos(angle), sin = std::sin(angle);
    // For example, width 100 gives sx = 100/1638.4, about 0.061. tx is the x offset plus 50, which
    // centres the gradient's square in the box.
    double sx = width / 1638.4, sy = height / 1638.4;
    Write(vm, call.self,
          {cos * sx, sin * sy, -sin * sx, cos * sy, OptionalNumber(vm, call, 3, 0) + width / 2,
           OptionalNumber(vm, call, 4, 0) + height / 2});
    return {};
}

// transformPoint applies the full transform. deltaTransformPoint, below, leaves out tx and ty, so
// it moves only directions and lengths.
cValue TransformPoint(cMachine& vm, const cCall& call) {
    cAffine t = Read(vm, call.self);
    double x = NumberMember(vm, call.Arg(0), "x"), y = NumberMember(vm, call.Arg(0), "y");
    return NewPoint(vm, t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty);
}

cValue DeltaTransformPoint(cMachine& vm, const cCall& call) {
    cAffine t = Read(vm, call.self);
    double x = NumberMember(vm, call.Arg(0), "x"), y = NumberMember(vm, call.Arg(0), "y");
    return NewPoint(vm, t.a * x + t.c * y, t.b * x + t.d * y);
}

const cMethodEntry kMethods[] = {
    {"toString", ToString},
    {"clone", Clone},
    {"identity", Identity},
    {"concat", ConcatMethod},
    {"scale", Scale},
    {"rotate", Rotate},
    {"translate", Translate},
    {"invert", Invert},
    {"createBox", CreateBox},
    {"createGradientBox", CreateGradientBox},
    {"transformPoint", TransformPoint},
    {"deltaTransformPoint", DeltaTransformPoint},
};

}  // namespace

// Scripts measure in pixels and the drawing code measures in twips. Only the translation is
// divided by 20; the scale and skew parts carry over unchanged.
cValue NewMatrix(cMachine& vm, const Matrix& twips) {
    return vm.Construct(vm.GetMember(GeomPackage(vm), "Matrix"),
                        {twips.a, twips.b, twips.c, twips.d, twips.tx / 20, twips.ty / 20});
}

// Anything that is not a Matrix instance answers false and leaves twips untouched. Otherwise the
// translation is multiplied by 20.
bool ReadMatrix(cMachine& vm, const cValue& given, Matrix& twips) {
    if (!vm.InstanceOf(given, vm.GetMember(GeomPackage(vm), "Matrix").Object())) return false;
    cAffine t = Read(vm, given);
    twips = {t.a, t.b, t.c, t.d, t.tx * 20, t.ty * 20};
    return true;
}

void InstallMatrix(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    // Matrix is defined on the flash.geom package object, not on the global object.
    vm.SetMember(GeomPackage(vm), "Matrix", ctor);
}

}  // namespace swf
