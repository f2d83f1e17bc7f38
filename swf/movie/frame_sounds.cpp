#include "swf/movie/frame_sounds.h"

#include "swf/movie/timeline_instance.h"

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

void Start(const SoundStart& start, cPlayContext& context, cTimelineInstance& timeline) {
    const SoundCharacter* sound = FindSound(start, timeline.Movie());
    if (!sound || !context.mixer) return;
    const VoiceId voice = context.mixer->StartSound(sound->sound, start.info);
    if (voice && context.events) context.events->SoundStarted(timeline, voice, sound->sound.get());
}

}  // namespace

void StartFrameSounds(const Frame& frame, cPlayContext& context, cTimelineInstance& timeline) {
    for (const SoundStart& start : frame.sounds) Start(start, context, timeline);
}

void PlayButtonSound(uint16_t buttonId, ButtonTransition transition, cPlayContext& context,
                     cTimelineInstance& button) {
    auto sounds = button.Movie().buttonSounds.find(buttonId);
    if (sounds == button.Movie().buttonSounds.end()) return;
    const SoundStart& start = sounds->second[size_t(transition)];
    if (start.sound != 0) Start(start, context, button);
}

VoiceId FeedStream(cTimelineInstance& instance, const Frame& frame, VoiceId voice, cPlayContext& context) {
    const Timeline& timeline = instance.Definition();
    if (!timeline.stream || frame.streamSamples.empty()) return voice;
    if (!context.mixer->IsPlaying(voice)) {
        voice = context.mixer->StartStream(timeline.stream->rate, timeline.stream->channels);
        if (voice && context.events) context.events->SoundStarted(instance, voice, nullptr);
    }
    const size_t frames = frame.streamSamples.size() / size_t(timeline.stream->channels);
    context.mixer->AppendStream(voice, frame.streamSamples.data(), frames);
    return voice;
}

}  // namespace swf
