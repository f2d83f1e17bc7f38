// MovieClip.cacheAsBitmap and MovieClip.opaqueBackground (version 8 on).
// The background reads as 0xRRGGBB, or undefined when there is none; null
// and undefined take it away.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"

namespace swf {

namespace {

cValue GetCacheAsBitmap(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    // When this is not a clip, the answer is undefined rather than false.
    return clip ? cValue(clip->CacheAsBitmap()) : cValue();
}

cValue SetCacheAsBitmap(cMachine& vm, const cCall& call) {
    if (cClip* clip = vm.ClipOf(call.self)) clip->SetCacheAsBitmap(vm.ToBoolean(call.Arg(0)));
    return {};
}

cValue GetOpaqueBackground(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    // No clip and no background both read as undefined.
    std::optional<uint32_t> rgb = clip ? clip->OpaqueBackground() : std::nullopt;
    return rgb ? cValue(double(*rgb)) : cValue();
}

cValue SetOpaqueBackground(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    if (!clip) return {};
    const cValue& v = call.Arg(0);
    // The value is converted with ToInt32 and kept to its low 24 bits. For example, 0x1FF0000
    // gives 0xFF0000, and -1 gives 0xFFFFFF.
    clip->SetOpaqueBackground(v.IsNullish() ? std::nullopt
                                            : std::optional<uint32_t>(uint32_t(vm.ToInt32(v)) & 0xFFFFFF));
    return {};
}

}  // namespace

void InstallMovieClipBitmapCache(cMachine& vm, cObject* prototype) {
    if (vm.Version() < 8) return;
    const cAccessorEntry accessors[] = {{"cacheAsBitmap", GetCacheAsBitmap, SetCacheAsBitmap},
                                        {"opaqueBackground", GetOpaqueBackground, SetOpaqueBackground}};
    // Below version 8, neither property exists. Where they exist, they are hidden from enumeration
    // and cannot be deleted.
    vm.DefineAccessors(prototype, accessors, 2, propDontEnum | propDontDelete);
}

}  // namespace swf
