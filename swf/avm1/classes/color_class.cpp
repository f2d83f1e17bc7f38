// Color: a tint for the clip named by its target, kept in the clip's colour
// transform. Multipliers are percentages; both they and the offsets are
// stored in 16 bits, so values out of range wrap as they do in the
// reference player.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <cmath>
#include <iterator>

namespace swf {

namespace {

// A clip, or a path from the first level; an empty path names nothing.
cClip* TargetOf(cMachine& vm, const cValue& self) {
    cValue target = vm.GetMember(self, "target");
    if (cClip* clip = vm.ClipOf(target)) return clip;
    cClip* root = vm.Host().Level(0);
    if (!target.IsString() || target.String().empty() || !root) return nullptr;
    return vm.ClipOf(vm.ResolvePath(root->ScriptObject(), target.String()));
}

int32_t Wrap16(double v) {
    if (!std::isfinite(v)) return 0;
    return int16_t(uint16_t(int64_t(std::fmod(std::trunc(v), 65536.0))));
}

cValue Construct(cMachine& vm, const cCall& call) {
    if (call.self.Object()) vm.DefineHidden(call.self.Object(), "target", call.Arg(0));
    return call.self;
}

cValue GetRgb(cMachine& vm, const cCall& call) {
    cClip* clip = TargetOf(vm, call.self);
    Matrix matrix;
    ColorTransform color;
    if (!clip || !clip->Placement(matrix, color)) return {};
    uint32_t rgb = uint32_t(color.rAdd) << 16 | uint32_t(color.gAdd) << 8 | uint32_t(color.bAdd);
    return double(int32_t(rgb));
}

cValue SetRgb(cMachine& vm, const cCall& call) {
    cClip* clip = TargetOf(vm, call.self);
    Matrix matrix;
    ColorTransform color;
    if (!clip || !clip->Placement(matrix, color)) return {};
    uint32_t rgb = uint32_t(vm.ToInt32(call.Arg(0)));
    color.rMult = color.gMult = color.bMult = 0;
    color.rAdd = int32_t(rgb >> 16 & 0xFF), color.gAdd = int32_t(rgb >> 8 & 0xFF), color.bAdd = int32_t(rgb & 0xFF);
    clip->SetPlacement(matrix, color);
    return {};
}

cValue GetTransform(cMachine& vm, const cCall& call) {
    cClip* clip = TargetOf(vm, call.self);
    Matrix matrix;
    ColorTransform color;
    if (!clip || !clip->Placement(matrix, color)) return {};
    cObject* out = vm.NewObject();
    vm.SetMember(out, "ra", color.rMult / 2.56);
    vm.SetMember(out, "rb", color.rAdd);
    vm.SetMember(out, "ga", color.gMult / 2.56);
    vm.SetMember(out, "gb", color.gAdd);
    vm.SetMember(out, "ba", color.bMult / 2.56);
    vm.SetMember(out, "bb", color.bAdd);
    vm.SetMember(out, "aa", color.aMult / 2.56);
    vm.SetMember(out, "ab", color.aAdd);
    return out;
}

// Only the fields the object holds itself change.
cValue SetTransform(cMachine& vm, const cCall& call) {
    cClip* clip = TargetOf(vm, call.self);
    cObject* given = call.Arg(0).Object();
    Matrix matrix;
    ColorTransform color;
    if (!clip || !given || !clip->Placement(matrix, color)) return {};
    auto read = [&](const char* name, int32_t& field, double scale) {
        if (given->FindOwn(vm.Key(name))) field = Wrap16(vm.ToNumber(vm.GetMember(given, name)) * scale);
    };
    read("ra", color.rMult, 2.56);
    read("ga", color.gMult, 2.56);
    read("ba", color.bMult, 2.56);
    read("aa", color.aMult, 2.56);
    read("rb", color.rAdd, 1);
    read("gb", color.gAdd, 1);
    read("bb", color.bAdd, 1);
    read("ab", color.aAdd, 1);
    clip->SetPlacement(matrix, color);
    return {};
}

const cMethodEntry kMethods[] = {
    {"getRGB", GetRgb},
    {"setRGB", SetRgb},
    {"getTransform", GetTransform},
    {"setTransform", SetTransform},
};

}  // namespace

void InstallColor(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineHidden(vm.Global(), "Color", ctor);
}

}  // namespace swf
