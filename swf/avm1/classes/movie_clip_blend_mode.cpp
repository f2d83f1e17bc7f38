// MovieClip.blendMode (version 8 on): read as a name; set by name or by
// the file's number. Anything else leaves it as it was; null and
// undefined make it normal.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

#include <iterator>

namespace swf {

namespace {

// Indexed by the file's number.
const char* const kNames[] = {"normal", "normal",     "layer", "multiply", "screen", "lighten", "darken",  "difference",
                              "add",    "subtract",   "invert", "alpha",   "erase",  "overlay", "hardlight"};
constexpr int kModes = int(std::size(kNames));

// 0 for a value that names no mode.
int ModeOf(cMachine& vm, const cValue& v) {
    if (v.IsNullish()) return 1;
    if (v.IsNumber()) {
        int mode = uint8_t(vm.ToInt32(v));
        return mode < kModes ? (mode == 0 ? 1 : mode) : 0;
    }
    if (!v.IsString()) return 0;
    for (int mode = 1; mode < kModes; ++mode) {
        if (v.String() == kNames[mode]) return mode;
    }
    return 0;
}

cValue GetBlendMode(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    if (!clip) return {};
    int mode = clip->BlendMode();
    return kNames[mode > 0 && mode < kModes ? mode : 1];
}

cValue SetBlendMode(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    int mode = ModeOf(vm, call.Arg(0));
    if (clip && mode > 0) clip->SetBlendMode(mode);
    return {};
}

}  // namespace

void InstallMovieClipBlendMode(cMachine& vm, cObject* prototype) {
    if (vm.Version() < 8) return;
    const cAccessorEntry blendMode[] = {{"blendMode", GetBlendMode, SetBlendMode}};
    vm.DefineAccessors(prototype, blendMode, 1, propDontEnum | propDontDelete);
}

}  // namespace swf
