// Sound: plays exported and loaded sounds, and sets the volume, pan and
// channel gains of a clip's sounds (or, made on no clip, of every sound).
// A Sound names its clip by path and looks it up at each call, so a clip
// renamed away leaves the Sound answering undefined until it comes back.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/conversions.h"
#include "swf/avm1/machine.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace swf {

namespace {

struct SoundState : cNativeState {
    void VisitReferences(std::vector<cObject*>&) const override {}  // holds no script objects
    bool onClip = false;
    std::string clipPath;
    uint32_t sound = 0;
    uint32_t voice = 0;
    double lastPositionMs = 0;
    double bytes = -1;  // a loaded file's size; below 0 before any load
    bool loading = false;  // onID3 runs: the sound is there, its length not yet
};

SoundState* StateOf(const cValue& self) {
    cObject* o = self.Object();
    return o ? dynamic_cast<SoundState*>(o->NativeState()) : nullptr;
}

cSoundHost* Host(cMachine& vm) { return vm.Host().Sounds(); }

// The Sound's transform: its clip's, or the global one. Null when the clip
// cannot be found or the player has no sound.
cSoundTransform* TransformOf(cMachine& vm, const SoundState& state, cClip** clip = nullptr) {
    cSoundHost* host = Host(vm);
    if (!host) return nullptr;
    if (clip) *clip = nullptr;
    if (!state.onClip) return &host->GlobalTransform();
    cObject* root = vm.ClipObjectOf(vm.Host().Level(0));
    cClip* found = root ? vm.ClipOf(vm.ResolvePath(root, state.clipPath)) : nullptr;
    if (clip) *clip = found;
    return found ? &found->SoundTransform() : nullptr;
}

// Volume and pan arguments: a missing one is 0; NaN and numbers past the
// 32-bit range give the smallest 32-bit number.
int32_t LevelArgument(cMachine& vm, const cCall& call) {
    if (call.Count() == 0) return 0;
    const double n = vm.ToNumber(call.Arg(0));
    if (std::isnan(n) || n < double(INT32_MIN) || n > double(INT32_MAX)) return INT32_MIN;
    return int32_t(std::trunc(n));
}

cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!call.constructing || !self) return {};
    auto state = std::make_unique<SoundState>();
    const cValue target = call.Arg(0);
    if (!target.IsUndefined()) {
        state->onClip = true;
        cClip* clip = vm.ClipOf(target);
        state->clipPath = clip ? vm.ClipPath(clip) : vm.ToString(target);
    }
    self->SetNativeState(std::move(state));
    return call.self;
}

cValue GetVolume(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    cSoundTransform* transform = state ? TransformOf(vm, *state) : nullptr;
    return transform ? cValue(double(transform->volume)) : cValue();
}

cValue SetVolume(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    if (!state) return {};
    const int32_t volume = LevelArgument(vm, call);
    if (cSoundTransform* transform = TransformOf(vm, *state)) {
        transform->volume = volume;
        Host(vm)->TransformChanged();
    }
    return {};
}

// The pan a script reads back from the channel gains: how far the left
// gain's size is from full unless the left gain is exactly full, else how
// far the right one's size is.
cValue GetPan(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    cSoundTransform* t = state ? TransformOf(vm, *state) : nullptr;
    if (!t) return {};
    const int64_t left = std::llabs(int64_t(t->ll));
    const int64_t right = std::llabs(int64_t(t->rr));
    return double(t->ll != 100 ? 100 - left : right - 100);
}

cValue SetPan(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    if (!state) return {};
    const int64_t pan = LevelArgument(vm, call);
    cSoundTransform* t = TransformOf(vm, *state);
    if (!t) return {};
    t->ll = int32_t(pan >= 0 ? 100 - pan : 100);
    t->rr = int32_t(pan >= 0 ? 100 : 100 + pan);
    t->lr = 0;
    t->rl = 0;
    Host(vm)->TransformChanged();
    return {};
}

cValue GetTransform(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    cSoundTransform* t = state ? TransformOf(vm, *state) : nullptr;
    if (!t) return {};
    cObject* o = vm.NewObject();
    vm.SetMember(o, "ll", double(t->ll));
    vm.SetMember(o, "lr", double(t->lr));
    vm.SetMember(o, "rr", double(t->rr));
    vm.SetMember(o, "rl", double(t->rl));
    return o;
}

// Gains the object does not name itself stay (its prototypes are not read).
cValue SetTransform(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    cObject* from = call.Arg(0).Object();
    cSoundTransform* t = state && from ? TransformOf(vm, *state) : nullptr;
    if (!t) return {};
    const std::pair<const char*, int32_t*> gains[] = {{"ll", &t->ll}, {"lr", &t->lr}, {"rl", &t->rl}, {"rr", &t->rr}};
    for (const auto& [name, gain] : gains) {
        if (from->FindOwn(vm.Key(name))) *gain = ToInt32(vm.ToNumber(vm.GetMember(from, name)));
    }
    Host(vm)->TransformChanged();
    return {};
}

cValue AttachSound(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    cSoundHost* host = Host(vm);
    if (!state || !host || call.Count() == 0) return {};
    if (uint32_t sound = host->FindExported(vm.ToString(call.Arg(0)))) {
        if (state->voice) host->StopVoice(state->voice);
        state->sound = sound;
        state->voice = 0;
        state->lastPositionMs = 0;
    }
    return {};
}

cValue Start(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    cSoundHost* host = Host(vm);
    cClip* clip = nullptr;
    if (!state || !host || !state->sound || !TransformOf(vm, *state, &clip)) return {};
    double offset = call.Count() > 0 ? vm.ToNumber(call.Arg(0)) : 0;
    if (!std::isfinite(offset) || offset < 0) offset = 0;
    const int loops = call.Count() > 1 ? ToClampedInt(vm.ToNumber(call.Arg(1))) : 1;
    state->voice = host->Start(state->sound, clip, offset, loops < 1 ? 1 : loops);
    state->lastPositionMs = offset * 1000;
    if (state->voice) {
        vm.Pin(call.self.Object());
        host->WatchCompletion(state->voice, call.self.Object());
    }
    return {};
}

cValue Stop(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    cSoundHost* host = Host(vm);
    cClip* clip = nullptr;
    if (!state || !host || !TransformOf(vm, *state, &clip)) return {};
    uint32_t sound = 0;
    if (call.Count() > 0) {
        sound = host->FindExported(vm.ToString(call.Arg(0)));
        if (!sound) return {};
    }
    if (state->voice && host->Playing(state->voice)) state->lastPositionMs = host->PositionMs(state->voice);
    state->voice = 0;
    host->Stop(clip, sound);
    return {};
}

cValue Duration(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    cSoundHost* host = Host(vm);
    if (!state || !host) return {};
    if (state->loading) return 0.0;
    if (!state->sound) return {};
    return std::round(host->DurationMs(state->sound));
}

cValue Position(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    cSoundHost* host = Host(vm);
    if (!state || !host) return {};
    if (state->loading) return 0.0;
    if (!state->sound) return {};
    if (state->voice && host->Playing(state->voice)) {
        state->lastPositionMs = host->PositionMs(state->voice);
    } else if (state->voice) {
        // It played to its end (a stop forgets the voice first).
        state->lastPositionMs = host->DurationMs(state->sound);
        state->voice = 0;
    }
    return std::round(state->lastPositionMs);
}

using Id3Frames = std::vector<std::pair<std::string, std::string>>;

// A loaded file's tag as Sound.id3: each frame by its id, in the tag's
// order, a common one after its name; every comment in COMM, placed at the
// first, with the last one as comment. It has no prototype, as the format's
// player makes it: no toString.
cValue Id3Object(cMachine& vm, const Id3Frames& frames) {
    static const std::pair<const char*, const char*> names[] = {
        {"TIT2", "songname"}, {"TPE1", "artist"}, {"TALB", "album"}, {"TCON", "genre"},
        {"TYER", "year"},     {"TRCK", "track"},  {"COMM", "comment"},
    };
    std::vector<cValue> comments;
    for (const auto& [id, text] : frames) {
        if (id == "COMM") comments.emplace_back(text);
    }
    cObject* id3 = vm.NewObject(nullptr);
    for (const auto& [id, text] : frames) {
        if (id == "COMM" && comments.empty()) continue;  // placed already
        for (const auto& [frameId, name] : names) {
            if (id == frameId) vm.SetMember(id3, name, id == "COMM" ? comments.back() : cValue(text));
        }
        if (id == "COMM") {
            vm.SetMember(id3, id, vm.NewArray(std::move(comments)));
            comments.clear();
        } else {
            vm.SetMember(id3, id, cValue(text));
        }
    }
    return id3;
}

// Only files beside the movie load; onID3 (for a file with a tag) and
// onLoad hear of it at once.
cValue LoadSound(cMachine& vm, const cCall& call) {
    SoundState* state = StateOf(call.self);
    cSoundHost* host = Host(vm);
    if (!state || !host) return {};
    const uint32_t sound = host->LoadLocal(vm.ToString(call.Arg(0)));
    if (sound) {
        if (state->voice) host->StopVoice(state->voice);
        Id3Frames frames;
        if (host->Id3Frames(sound, frames)) {
            // A value the script put there first stays; once the tag is
            // there, the script cannot replace it.
            cObject* self = call.self.Object();
            if (self && !self->FindOwn(vm.Key("id3"))) self->Define(vm.Key("id3"), "id3", Id3Object(vm, frames), propReadOnly);
            state->loading = true;
            vm.CallMethod(call.self, "onID3", {cValue(true)});
            state->loading = false;
        }
        state->sound = sound;
        state->voice = 0;
        state->lastPositionMs = 0;
        state->bytes = host->ByteSize(sound);
        if (vm.ToBoolean(call.Arg(1))) Start(vm, cCall{call.self, {}});
    }
    vm.CallMethod(call.self, "onLoad", {cValue(sound != 0)});
    return {};
}

cValue BytesLoaded(cMachine&, const cCall& call) {
    SoundState* state = StateOf(call.self);
    return state && state->bytes >= 0 ? cValue(state->bytes) : cValue();
}

cValue Ignore(cMachine&, const cCall&) { return {}; }

// A script may overwrite duration and position: the value then stays.
cValue ReplaceWithValue(cMachine& vm, const cCall& call, const char* name) {
    if (cObject* o = call.self.Object()) {
        if (cProperty* p = o->FindOwn(vm.Key(name))) {
            p->getter = p->setter = nullptr;
            p->value = call.Arg(0);
        }
    }
    return {};
}

cValue SetDurationValue(cMachine& vm, const cCall& call) { return ReplaceWithValue(vm, call, "duration"); }
cValue SetPositionValue(cMachine& vm, const cCall& call) { return ReplaceWithValue(vm, call, "position"); }

const cMethodEntry kMethods[] = {
    {"getPan", GetPan},
    {"getTransform", GetTransform},
    {"getVolume", GetVolume},
    {"setPan", SetPan},
    {"setTransform", SetTransform},
    {"setVolume", SetVolume},
    {"stop", Stop},
    {"attachSound", AttachSound},
    {"start", Start},
};

const cMethodEntry kMethodsSince6[] = {
    {"getDuration", Duration},
    {"setDuration", Ignore},
    {"getPosition", Position},
    {"setPosition", Ignore},
    {"loadSound", LoadSound},
    {"getBytesLoaded", BytesLoaded},
    {"getBytesTotal", BytesLoaded},
};

cValue ConstructWithProperties(cMachine& vm, const cCall& call) {
    cValue made = Construct(vm, call);
    cObject* self = call.self.Object();
    if (!self || vm.Version() < 6 || !call.constructing) return made;
    const cAccessorEntry properties[] = {{"duration", Duration, SetDurationValue},
                                         {"position", Position, SetPositionValue}};
    vm.DefineAccessors(self, properties, std::size(properties), propDontEnum);
    return made;
}

}  // namespace

void InstallSound(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(ConstructWithProperties);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    if (vm.Version() >= 6) vm.DefineMethods(prototype, kMethodsSince6, std::size(kMethodsSince6));
    vm.DefineHidden(vm.Global(), "Sound", ctor);
}

}  // namespace swf
