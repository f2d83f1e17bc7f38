#include "swf/movie/frame_sounds.h"

namespace swf {
namespace {

const SoundCharacter* FindSound(const SoundStart& start, const cMovie& movie) {
    uint16_t id = start.sound;
    if (!start.className.empty()) {
        auto exported = movie.exports.find(start.className);
        if (exported == movie.exports.end()) return nullptr;
        id = exported->second;
    }
    const Character* c = movie.Find(id);
    return c && c->kind == CharacterKind::Sound ? static_cast<const SoundCharacter*>(c) : nullptr;
}

}  // namespace

void StartFrameSounds(const Frame& frame, cPlayContext& context) {
    for (const SoundStart& start : frame.sounds) {
        if (const SoundCharacter* sound = FindSound(start, context.movie)) context.mixer->StartSound(sound->sound, start.info);
    }
}

VoiceId FeedStream(const Timeline& timeline, const Frame& frame, VoiceId voice, cPlayContext& context) {
    if (!timeline.stream || frame.streamSamples.empty()) return voice;
    if (!context.mixer->IsPlaying(voice)) voice = context.mixer->StartStream(timeline.stream->rate, timeline.stream->channels);
    const size_t frames = frame.streamSamples.size() / size_t(timeline.stream->channels);
    context.mixer->AppendStream(voice, frame.streamSamples.data(), frames);
    return voice;
}

}  // namespace swf
