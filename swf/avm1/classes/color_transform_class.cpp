// flash.geom.ColorTransform: four multipliers and four offsets, kept out of
// sight and read and written through properties of its prototype.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/geom_package.h"

#include <cmath>
#include <iterator>

namespace swf {

namespace {

// red, green, blue, alpha multipliers, then their offsets.
struct cColorFields : cNativeState {
    double values[8] = {1, 1, 1, 1, 0, 0, 0, 0};
    void VisitReferences(std::vector<cObject*>&) const override {}
};

const char* const kNames[] = {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
                              "redOffset",     "greenOffset",     "blueOffset",     "alphaOffset"};

cColorFields* FieldsOf(const cValue& v) {
    cObject* o = v.Object();
    return o ? dynamic_cast<cColorFields*>(o->NativeState()) : nullptr;
}

// Fewer than all eight arguments leave the identity.
cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self) return {};
    auto fields = std::make_unique<cColorFields>();
    if (call.Count() >= 8) {
        for (size_t i = 0; i < 8; ++i) fields->values[i] = vm.ToNumber(call.Arg(i));
    }
    self->SetNativeState(std::move(fields));
    return call.self;
}

template <size_t I>
cValue GetField(cMachine&, const cCall& call) {
    cColorFields* fields = FieldsOf(call.self);
    return fields ? cValue(fields->values[I]) : cValue();
}

template <size_t I>
cValue SetField(cMachine& vm, const cCall& call) {
    if (cColorFields* fields = FieldsOf(call.self)) fields->values[I] = vm.ToNumber(call.Arg(0));
    return {};
}

// The offsets as one colour; setting it clears the colour multipliers.
cValue GetRgb(cMachine&, const cCall& call) {
    cColorFields* f = FieldsOf(call.self);
    if (!f) return {};
    auto channel = [](double v) { return std::isfinite(v) ? uint32_t(int32_t(v)) & 0xFF : 0u; };
    return double(channel(f->values[4]) << 16 | channel(f->values[5]) << 8 | channel(f->values[6]));
}

cValue SetRgb(cMachine& vm, const cCall& call) {
    cColorFields* f = FieldsOf(call.self);
    if (!f) return {};
    uint32_t rgb = uint32_t(vm.ToInt32(call.Arg(0)));
    f->values[0] = f->values[1] = f->values[2] = 0;
    f->values[4] = rgb >> 16 & 0xFF, f->values[5] = rgb >> 8 & 0xFF, f->values[6] = rgb & 0xFF;
    return {};
}

cValue ToString(cMachine& vm, const cCall& call) {
    std::string out = "(";
    for (size_t i = 0; i < 8; ++i) {
        if (i > 0) out += ", ";
        out += std::string(kNames[i]) + "=" + vm.ToString(vm.GetMember(call.self, kNames[i]));
    }
    return out + ")";
}

// This transform applied after `second`.
cValue Concat(cMachine&, const cCall& call) {
    cColorFields* f = FieldsOf(call.self);
    cColorFields* second = FieldsOf(call.Arg(0));
    if (!f || !second) return {};
    for (size_t i = 0; i < 4; ++i) {
        f->values[i + 4] += f->values[i] * second->values[i + 4];
        f->values[i] *= second->values[i];
    }
    return {};
}

const cMethodEntry kMethods[] = {{"toString", ToString}, {"concat", Concat}};

const cAccessorEntry kFields[] = {
    {"redMultiplier", GetField<0>, SetField<0>}, {"greenMultiplier", GetField<1>, SetField<1>},
    {"blueMultiplier", GetField<2>, SetField<2>}, {"alphaMultiplier", GetField<3>, SetField<3>},
    {"redOffset", GetField<4>, SetField<4>},     {"greenOffset", GetField<5>, SetField<5>},
    {"blueOffset", GetField<6>, SetField<6>},     {"alphaOffset", GetField<7>, SetField<7>},
    {"rgb", GetRgb, SetRgb},
};

int32_t Fixed(double v, double scale) {
    double scaled = std::trunc(v * scale);
    return std::isfinite(scaled) ? int32_t(std::fmax(-1e9, std::fmin(scaled, 1e9))) : 0;
}

}  // namespace

bool ReadColorTransform(const cValue& given, ColorTransform& out) {
    cColorFields* f = FieldsOf(given);
    if (!f) return false;
    out = {Fixed(f->values[0], 256), Fixed(f->values[1], 256), Fixed(f->values[2], 256), Fixed(f->values[3], 256),
           Fixed(f->values[4], 1),   Fixed(f->values[5], 1),   Fixed(f->values[6], 1),   Fixed(f->values[7], 1)};
    return true;
}

cValue NewColorTransform(cMachine& vm, const ColorTransform& t) {
    return vm.Construct(vm.GetMember(GeomPackage(vm), "ColorTransform"),
                        {t.rMult / 256.0, t.gMult / 256.0, t.bMult / 256.0, t.aMult / 256.0, t.rAdd, t.gAdd,
                         t.bAdd, t.aAdd});
}

void InstallColorTransform(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineAccessors(prototype, kFields, std::size(kFields), propDontEnum | propDontDelete);
    vm.SetMember(GeomPackage(vm), "ColorTransform", ctor);
}

}  // namespace swf
