// MovieClip: the prototype of every clip's script object. Its methods act
// on the clip face of `this`; on anything else they do nothing.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/conversions.h"
#include "swf/avm1/machine.h"

#include <cmath>
#include <iterator>

namespace swf {

namespace {

// A frame argument: a number counts from 1, a text is a label or a number.
int FrameIndex(cMachine& vm, cClip& clip, const cValue& frame) {
    // The result is a zero-based index, and a negative value means no frame. Numbers are clamped,
    // truncated and then reduced by 1: 3 gives 2, 2.7 gives 1, and 0, NaN or -5 give a negative
    // value.
    if (!frame.IsString()) {
        double n = vm.ToNumber(frame);
        return std::isfinite(n) ? int(std::fmax(-1, std::fmin(n, 1e9))) - 1 : -1;
    }
    // A text is parsed by the rules of the movie's version. Only a NaN result is looked up as a
    // label: "5" gives index 4, while "intro" asks FrameOfLabel.
    double n = StringToNumber(frame.String(), vm.Version());
    if (std::isnan(n)) return clip.FrameOfLabel(frame.String());
    return std::isfinite(n) ? int(std::fmax(-1, std::fmin(n, 1e9))) - 1 : -1;
}

// The CurrentFrame property counts from 1, so subtracting 1 gives the zero-based index that
// GotoFrame takes.
int CurrentIndex(cMachine& vm, cClip& clip) {
    return int(vm.ToNumber(clip.GetProperty(ClipProperty::CurrentFrame))) - 1;
}

// "path:frame" names the frame of another clip, found from this one.
void Goto(cMachine& vm, const cCall& call, bool play) {
    cClip* clip = vm.ClipOf(call.self);
    if (!clip) return;
    cValue frameArg = call.Arg(0);
    if (frameArg.IsString()) {
        const std::string& text = frameArg.String();
        // The last colon splits the text. For example, "a.b:intro" resolves the path "a.b"
        // starting from this object, then looks up "intro" on the clip it finds. A path that finds
        // no clip does nothing.
        size_t colon = text.rfind(':');
        if (colon != std::string::npos) {
            clip = vm.ClipOf(vm.ResolvePath(call.self.Object(), text.substr(0, colon)));
            if (!clip) return;
            frameArg = cValue(text.substr(colon + 1));
        }
    }
    int frame = FrameIndex(vm, *clip, frameArg);
    // Only a non-negative index moves the clip, so a bad number leaves the clip where it was.
    if (frame >= 0) clip->GotoFrame(frame, play);
}

cValue GotoAndPlay(cMachine& vm, const cCall& call) {
    Goto(vm, call, true);
    return {};
}

cValue GotoAndStop(cMachine& vm, const cCall& call) {
    Goto(vm, call, false);
    return {};
}

cValue Play(cMachine& vm, const cCall& call) {
    if (cClip* clip = vm.ClipOf(call.self)) clip->Play();
    return {};
}

cValue Stop(cMachine& vm, const cCall& call) {
    if (cClip* clip = vm.ClipOf(call.self)) clip->Stop();
    return {};
}

cValue NextFrame(cMachine& vm, const cCall& call) {
    // Both nextFrame and prevFrame stop the clip. prevFrame on the first frame does nothing.
    if (cClip* clip = vm.ClipOf(call.self)) clip->GotoFrame(CurrentIndex(vm, *clip) + 1, false);
    return {};
}

cValue PrevFrame(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    if (clip && CurrentIndex(vm, *clip) > 0) clip->GotoFrame(CurrentIndex(vm, *clip) - 1, false);
    return {};
}

// The whole movie is in memory before it plays: everything is loaded.
cValue BytesLoaded(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    return clip ? cValue(clip->BytesTotal()) : cValue();
}

cValue LoadMovie(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    // Both calls load into this clip through the host with 0 as the level. unloadMovie is the same
    // call made with an empty URL.
    if (vm.ClipOf(self) && call.Count() > 0) vm.Host().LoadMovie(self, 0, vm.ToString(call.Arg(0)), nullptr);
    return {};
}

cValue UnloadMovie(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (vm.ClipOf(self)) vm.Host().LoadMovie(self, 0, "", nullptr);
    return {};
}

// The new clip's object, after copying the own properties of `init` to it;
// its class's constructor sees them.
cValue NewClipResult(cMachine& vm, cClip* made, const cValue& init) {
    cObject* object = vm.ClipObjectOf(made);
    if (!object) return {};
    if (cObject* from = init.Object()) {
        for (const std::string& name : vm.EnumerableNames(from)) vm.SetMember(object, name, vm.GetMember(from, name));
    }
    // The members are copied first and ConstructNow runs afterwards, and that order is what lets
    // the constructor see them.
    made->ConstructNow();
    return object;
}

int DepthArg(cMachine& vm, const cValue& v) {
    double n = vm.ToNumber(v);
    // A depth that is not finite becomes 0. Finite depths are clamped, so 1e12 gives 2130690045.
    return std::isfinite(n) ? int(std::fmax(-16384, std::fmin(n, 2130690045))) : 0;
}

cValue CreateEmptyMovieClip(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    if (!clip || call.Count() < 2) return {};
    // The new clip has no library id, and no init object is copied onto it.
    return NewClipResult(vm, clip->CreateChild("", vm.ToString(call.Arg(0)), DepthArg(vm, call.Arg(1))), {});
}

// Scripts' depths reach this far; attachMovie refuses those beyond.
constexpr int kDeepestScriptDepth = 2130690044;

cValue AttachMovie(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    if (!clip || call.Count() < 3) return {};
    std::string id = vm.ToString(call.Arg(0));
    std::string name = vm.ToString(call.Arg(1));
    int depth = DepthArg(vm, call.Arg(2));
    // DepthArg clamps to 2130690045, so that top value is the only depth refused here. An empty id
    // is refused as well.
    if (id.empty() || depth > kDeepestScriptDepth) return {};
    cClip* made = clip->CreateChild(id, name, depth);
    return NewClipResult(vm, made, call.Arg(3));
}

cValue DuplicateMovieClip(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    cClip* parent = clip ? clip->Parent() : nullptr;
    if (!parent || call.Count() < 2) return {};
    std::string name = vm.ToString(call.Arg(0));
    // Script depths are shifted by 16384, so depth 0 becomes 16384. The copy is then found again
    // by name through the parent to build the result.
    clip->Duplicate(name, DepthArg(vm, call.Arg(1)) + 16384);
    return NewClipResult(vm, parent->Child(name), call.Arg(2));
}

cValue RemoveMovieClip(cMachine& vm, const cCall& call) {
    if (cClip* clip = vm.ClipOf(call.self)) clip->Remove();
    return {};
}

const cMethodEntry kMethods[] = {
    {"createEmptyMovieClip", CreateEmptyMovieClip},
    {"attachMovie", AttachMovie},
    {"duplicateMovieClip", DuplicateMovieClip},
    {"removeMovieClip", RemoveMovieClip},
    {"gotoAndPlay", GotoAndPlay},
    {"gotoAndStop", GotoAndStop},
    {"play", Play},
    {"stop", Stop},
    {"nextFrame", NextFrame},
    {"prevFrame", PrevFrame},
    {"getBytesLoaded", BytesLoaded},
    {"loadMovie", LoadMovie},
    {"unloadMovie", UnloadMovie},
    {"getBytesTotal", BytesLoaded},
};

// The constructor does nothing but hand back this.
cValue Construct(cMachine&, const cCall& call) { return call.self; }

}  // namespace

void InstallMovieClip(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    // The prototype is recorded on the machine before the other installers add to it. Each
    // version-gated installer checks the movie's version itself.
    vm.MutablePrototypes().movieClip = prototype;
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    InstallMovieClipSpace(vm, prototype);
    InstallMovieClipDrawing(vm, prototype);
    InstallMovieClipBitmap(vm, prototype);
    InstallMovieClipBlendMode(vm, prototype);
    InstallMovieClipFilters(vm, prototype);
    // A clip's own _lockroot, once set, decides what _root its movie sees.
    vm.DefineHidden(prototype, "_lockroot", false);
    // MovieClip is published on _global under a hidden name.
    vm.DefineHidden(vm.Global(), "MovieClip", ctor);
}

}  // namespace swf
