// flash.geom.Transform: a view of one clip's placement. Every read makes a
// new Matrix or ColorTransform; writes go straight to the clip.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/geom_package.h"

#include <iterator>

namespace swf {

namespace {

// Holds the clip object a Transform views. VisitReferences reports it, so the clip object stays
// listed among this state's references.
struct cTransformTarget : cNativeState {
    cObject* clip = nullptr;
    void VisitReferences(std::vector<cObject*>& out) const override { out.push_back(clip); }
};

// Gives null when self lacks a cTransformTarget, or when the stored object no longer resolves to a
// clip.
cClip* ClipOf(cMachine& vm, const cValue& self) {
    cObject* o = self.Object();
    auto* target = o ? dynamic_cast<cTransformTarget*>(o->NativeState()) : nullptr;
    return target ? vm.ClipOf(target->clip) : nullptr;
}

cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self) return {};
    // Only a clip argument gets a target state. Otherwise self stays without one and every
    // accessor answers undefined.
    if (!vm.ClipOf(call.Arg(0))) return cValue::Null();  // new Transform() gives undefined
    auto target = std::make_unique<cTransformTarget>();
    target->clip = call.Arg(0).Object();
    self->SetNativeState(std::move(target));
    return call.self;
}

cValue GetMatrix(cMachine& vm, const cCall& call) {
    cClip* clip = ClipOf(vm, call.self);
    Matrix matrix;
    ColorTransform color;
    if (!clip) return {};
    // Placement fills both the matrix and the color. The getter uses only the matrix.
    clip->Placement(matrix, color);
    return NewMatrix(vm, matrix);
}

cValue SetMatrix(cMachine& vm, const cCall& call) {
    cClip* clip = ClipOf(vm, call.self);
    Matrix matrix, given;
    ColorTransform color;
    // The current placement is read first, so the clip keeps its color transform. Nothing changes
    // if the clip is gone, if Placement fails, or if the argument does not read as a matrix.
    if (clip && clip->Placement(matrix, color) && ReadMatrix(vm, call.Arg(0), given)) clip->SetPlacement(given, color);
    return {};
}

cValue GetColorTransform(cMachine& vm, const cCall& call) {
    cClip* clip = ClipOf(vm, call.self);
    Matrix matrix;
    ColorTransform color;
    if (!clip) return {};
    clip->Placement(matrix, color);
    return NewColorTransform(vm, color);
}

cValue SetColorTransform(cMachine& vm, const cCall& call) {
    cClip* clip = ClipOf(vm, call.self);
    Matrix matrix;
    ColorTransform color, given;
    // This mirrors SetMatrix: the existing matrix is kept and only the color transform is
    // replaced.
    if (clip && clip->Placement(matrix, color) && ReadColorTransform(call.Arg(0), given)) {
        clip->SetPlacement(matrix, given);
    }
    return {};
}

cValue GetConcatenatedMatrix(cMachine& vm, const cCall& call) {
    cClip* clip = ClipOf(vm, call.self);
    return clip ? NewMatrix(vm, clip->ConcatenatedMatrix()) : cValue();
}

cValue GetConcatenatedColor(cMachine& vm, const cCall& call) {
    cClip* clip = ClipOf(vm, call.self);
    return clip ? NewColorTransform(vm, clip->ConcatenatedColor()) : cValue();
}

cValue GetPixelBounds(cMachine& vm, const cCall& call) {
    cClip* clip = ClipOf(vm, call.self);
    if (!clip) return {};
    ClipBox box;
    // A clip with no bounds reports a zero box. The box's corners become x, y, width and height,
    // so xMin 10 and xMax 30 give x 10 and width 20.
    if (!clip->Bounds(nullptr, box)) box = {};
    return vm.Construct(vm.GetMember(GeomPackage(vm), "Rectangle"),
                        {box.xMin, box.yMin, box.xMax - box.xMin, box.yMax - box.yMin});
}

// The three concatenated and bounds entries have no setter, so they are read-only.
const cAccessorEntry kProperties[] = {
    {"matrix", GetMatrix, SetMatrix},
    {"colorTransform", GetColorTransform, SetColorTransform},
    {"concatenatedMatrix", GetConcatenatedMatrix, nullptr},
    {"concatenatedColorTransform", GetConcatenatedColor, nullptr},
    {"pixelBounds", GetPixelBounds, nullptr},
};

// MovieClip.transform: a new view each time; setting it copies another
// view's placement.
cValue GetClipTransform(cMachine& vm, const cCall& call) {
    if (!vm.ClipOf(call.self)) return {};
    // Each read constructs a new Transform through the geom package's constructor, so two reads
    // never give the same object.
    return vm.Construct(vm.GetMember(GeomPackage(vm), "Transform"), {call.self});
}

cValue SetClipTransform(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    // The source is the clip behind another Transform object. Its whole placement, matrix and
    // color, is copied.
    cClip* from = ClipOf(vm, call.Arg(0));
    Matrix matrix;
    ColorTransform color;
    if (clip && from && from->Placement(matrix, color)) clip->SetPlacement(matrix, color);
    return {};
}

}  // namespace

void InstallTransform(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineAccessors(prototype, kProperties, std::size(kProperties), propDontEnum | propDontDelete);
    // Transform is reached through the geom package, not the global object.
    vm.SetMember(GeomPackage(vm), "Transform", ctor);
    // Movies of version 7 and below get no MovieClip.transform.
    if (vm.Version() < 8) return;
    const cAccessorEntry clipTransform[] = {{"transform", GetClipTransform, SetClipTransform}};
    vm.DefineAccessors(vm.Prototypes().movieClip, clipTransform, 1, propDontEnum | propDontDelete);
}

}  // namespace swf
