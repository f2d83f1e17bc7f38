#include "swf/sound_scripting.h"

#include "swf/audio/id3_tag.h"
#include "swf/audio/mp3_file.h"
#include "swf/avm1/clip_host.h"
#include "swf/companion_file.h"
#include "swf/movie/character.h"
#include "swf/text/text_encoding.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace swf {

namespace {

// Clips nest at most this deep for the transforms' sake (a damaged tree
// never loops the walk).
constexpr int maxScopeDepth = 256;

// Outer times inner: the inner clip's gains act first.
ChannelGains Combine(const ChannelGains& outer, const ChannelGains& inner) {
    return {outer.ll * inner.ll + outer.lr * inner.rl, outer.ll * inner.lr + outer.lr * inner.rr,
            outer.rl * inner.ll + outer.rr * inner.rl, outer.rl * inner.lr + outer.rr * inner.rr};
}

ChannelGains GainsOf(const cSoundTransform& t) {
    const float volume = float(t.volume) / 100;
    return {volume * float(t.ll) / 100, volume * float(t.lr) / 100, volume * float(t.rl) / 100,
            volume * float(t.rr) / 100};
}

}  // namespace

cSoundScripting::cSoundScripting(cMixer& mixer, const cMovie& movie, std::string folder)
    : mixer_(mixer), movie_(movie), folder_(std::move(folder)) {}

const cSoundScripting::Loaded* cSoundScripting::Find(uint32_t sound) const {
    return sound >= 1 && sound <= sounds_.size() ? &sounds_[sound - 1] : nullptr;
}

uint32_t cSoundScripting::Add(Loaded loaded) {
    sounds_.push_back(std::move(loaded));
    return uint32_t(sounds_.size());
}

uint32_t cSoundScripting::FindExported(const std::string& name) {
    auto exported = movie_.exports.find(name);
    if (exported == movie_.exports.end()) return 0;
    const Character* c = movie_.Find(exported->second);
    if (!c || c->kind != CharacterKind::Sound) return 0;
    auto known = exported_.find(exported->second);
    if (known != exported_.end()) return known->second;
    Loaded exportedSound;
    exportedSound.sound = static_cast<const SoundCharacter*>(c)->sound;
    const uint32_t number = Add(std::move(exportedSound));
    exported_[exported->second] = number;
    return number;
}

uint32_t cSoundScripting::LoadLocal(const std::string& url) {
    std::string bytes;
    if (!ReadCompanionFile(folder_, url, bytes)) return 0;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    Loaded loaded;
    loaded.sound = DecodeMp3File(data, bytes.size());
    if (!loaded.sound) return 0;
    loaded.bytes = double(bytes.size());
    loaded.id3 = bytes.compare(0, 3, "ID3") == 0;
    for (Id3Frame& frame : ReadId3Frames(data, bytes.size())) {
        loaded.id3Frames.emplace_back(std::move(frame.id), EncodeUtf8(frame.text));
    }
    return Add(std::move(loaded));
}

double cSoundScripting::DurationMs(uint32_t sound) {
    const Loaded* loaded = Find(sound);
    if (!loaded || !loaded->sound || loaded->sound->rate <= 0) return 0;
    return double(loaded->sound->Frames()) * 1000 / loaded->sound->rate;
}

double cSoundScripting::ByteSize(uint32_t sound) {
    const Loaded* loaded = Find(sound);
    return loaded ? loaded->bytes : 0;
}

uint32_t cSoundScripting::Start(uint32_t sound, cClip* owner, double offsetSeconds, int loops) {
    const Loaded* loaded = Find(sound);
    if (!loaded || !loaded->sound) return 0;
    cSoundInfo info;
    info.inPoint44 = uint32_t(std::clamp(offsetSeconds * mixRate, 0.0, 4294967295.0));
    info.loops = uint16_t(std::clamp(loops, 1, 65535));
    const VoiceId voice = mixer_.StartSound(loaded->sound, info);
    if (voice) Track(voice, owner, loaded->sound.get());
    return voice;
}

bool cSoundScripting::Inside(cClip* clip, cClip* owner) const {
    for (int depth = 0; clip && depth < maxScopeDepth; clip = clip->Parent(), ++depth) {
        if (clip == owner) return true;
    }
    return false;
}

void cSoundScripting::Stop(cClip* owner, uint32_t sound) {
    const Loaded* loaded = Find(sound);
    const cSoundData* data = loaded ? loaded->sound.get() : nullptr;
    const std::vector<VoiceId> watched = WatchedPlaying();
    if (!owner && !data) {
        mixer_.StopAll();
    } else if (!owner) {
        mixer_.StopSound(data);
    } else {
        for (const auto& [voice, tracked] : voices_) {
            if ((!data || tracked.sound == data) && Inside(tracked.owner, owner)) mixer_.Stop(voice);
        }
    }
    CancelStopped(watched);
}

void cSoundScripting::StopVoice(uint32_t voice) {
    const std::vector<VoiceId> watched = WatchedPlaying();
    mixer_.Stop(voice);
    CancelStopped(watched);
}

std::vector<VoiceId> cSoundScripting::WatchedPlaying() const {
    std::vector<VoiceId> playing;
    for (const auto& [voice, sound] : watches_) {
        if (mixer_.IsPlaying(voice)) playing.push_back(voice);
    }
    return playing;
}

// A voice that played before a stop and no longer does was stopped, not
// ended: its Sound hears nothing.
void cSoundScripting::CancelStopped(const std::vector<VoiceId>& playingBefore) {
    for (auto it = watches_.begin(); it != watches_.end();) {
        const bool stopped = !mixer_.IsPlaying(it->first) &&
                             std::find(playingBefore.begin(), playingBefore.end(), it->first) != playingBefore.end();
        if (stopped) {
            cancelled_.push_back(it->second);
            it = watches_.erase(it);
        } else {
            ++it;
        }
    }
}

bool cSoundScripting::Id3Frames(uint32_t sound, std::vector<std::pair<std::string, std::string>>& frames) {
    const Loaded* loaded = Find(sound);
    if (!loaded || !loaded->id3) return false;
    frames = loaded->id3Frames;
    return true;
}

bool cSoundScripting::Playing(uint32_t voice) { return mixer_.IsPlaying(voice); }

double cSoundScripting::PositionMs(uint32_t voice) { return mixer_.PositionMs(voice); }

ChannelGains cSoundScripting::GainsFor(cClip* owner) const {
    ChannelGains gains;
    for (int depth = 0; owner && depth < maxScopeDepth; owner = owner->Parent(), ++depth) {
        gains = Combine(GainsOf(owner->SoundTransform()), gains);
    }
    return Combine(GainsOf(global_), gains);
}

void cSoundScripting::TransformChanged() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (mixer_.IsPlaying(it->first)) {
            mixer_.SetGains(it->first, GainsFor(it->second.owner));
            ++it;
        } else {
            it = voices_.erase(it);
        }
    }
}

void cSoundScripting::Track(VoiceId voice, cClip* owner, const cSoundData* sound) {
    voices_[voice] = {owner, sound};
    const ChannelGains gains = GainsFor(owner);
    if (gains.ll != 1 || gains.rr != 1 || gains.Crossed()) mixer_.SetGains(voice, gains);
}

void cSoundScripting::Forget(cClip* owner) {
    for (auto& [voice, tracked] : voices_) {
        if (tracked.owner == owner) tracked.owner = nullptr;
    }
}

void cSoundScripting::WatchCompletion(uint32_t voice, cObject* sound) { watches_.emplace_back(voice, sound); }

void cSoundScripting::DeliverCompletions(cMachine& vm) {
    for (cObject* o : cancelled_) vm.Unpin(o);
    cancelled_.clear();
    std::vector<cObject*> ended;
    for (auto it = watches_.begin(); it != watches_.end();) {
        if (mixer_.IsPlaying(it->first)) {
            ++it;
        } else {
            ended.push_back(it->second);
            it = watches_.erase(it);
        }
    }
    // A handler behind a getter is not looked for: nothing may run outside
    // the machine's guard.
    for (cObject* o : ended) {
        const cProperty* handler = o->Find(vm.Key("onSoundComplete"));
        if (handler && !handler->getter) vm.CallFromHost(handler->value, o, {});
        vm.Unpin(o);
    }
}

}  // namespace swf
