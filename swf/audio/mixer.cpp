/*
 * Keeps event voices and stream voices in two maps keyed by IDs from one counter, so an ID names
 * at most one voice. The player thread starts and adjusts voices, and the output thread calls Mix,
 * all under one mutex. Mix sums every voice not held into a float buffer and drops the voices that
 * finished. It then rounds and saturates the sum to 16 bits. HoldNewVoices and ReleaseNewVoices
 * bracket a frame, so voices started in between stay silent until the release.
 */
#include "swf/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

// Rates of 0 or less, or above maxSourceRate, are refused before a voice is made.
bool PlayableRate(int rate) { return rate > 0 && rate <= maxSourceRate; }

template <class Voices>
void MixVoices(Voices& voices, const std::vector<VoiceId>& held, float* sum, size_t frames) {
    for (auto it = voices.begin(); it != voices.end();) {
        // Held voices are neither mixed nor advanced, so they start from their beginning after the
        // release.
        if (std::find(held.begin(), held.end(), it->first) != held.end()) {
            ++it;
        } else if (it->second->MixInto(sum, frames)) {
            ++it;
        } else {
            // MixInto returns false once a voice has finished. erase returns the next iterator, so
            // the walk goes on.
            it = voices.erase(it);
        }
    }
}

}  // namespace

VoiceId cMixer::StartSound(const SoundRef& sound, const cSoundInfo& info) {
    std::lock_guard<std::mutex> hold(lock_);
    // A stop is handled before the sound is checked, so it stops all voices of that sound and
    // starts nothing.
    if (info.stop) {
        EraseVoicesOf(sound.get());
        return 0;
    }
    if (!sound || sound->Frames() == 0 || !PlayableRate(sound->rate)) return 0;
    if (info.noMultiple && HasVoiceOf(sound.get())) return 0;
    // The pre-increment starts IDs at 1, which keeps 0 free to mean no voice.
    events_[++lastId_] = std::make_unique<cEventVoice>(sound, info);
    if (holding_) held_.push_back(lastId_);
    return lastId_;
}

void cMixer::StopSound(const cSoundData* sound) {
    std::lock_guard<std::mutex> hold(lock_);
    EraseVoicesOf(sound);
}

bool cMixer::IsSoundPlaying(const cSoundData* sound) const {
    std::lock_guard<std::mutex> hold(lock_);
    return HasVoiceOf(sound);
}

void cMixer::EraseVoicesOf(const cSoundData* sound) {
    for (auto it = events_.begin(); it != events_.end();) {
        it = it->second->Sound() == sound ? events_.erase(it) : std::next(it);
    }
}

bool cMixer::HasVoiceOf(const cSoundData* sound) const {
    return std::any_of(events_.begin(), events_.end(), [&](auto& e) { return e.second->Sound() == sound; });
}

VoiceId cMixer::StartStream(int rate, int channels) {
    // The arguments are checked before locking, since the check reads no shared state.
    if (!PlayableRate(rate) || channels < 1 || channels > 2) return 0;
    std::lock_guard<std::mutex> hold(lock_);
    streams_[++lastId_] = std::make_unique<cStreamVoice>(rate, channels);
    if (holding_) held_.push_back(lastId_);
    return lastId_;
}

void cMixer::AppendStream(VoiceId stream, const int16_t* samples, size_t frames) {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = streams_.find(stream);
    if (it != streams_.end()) it->second->Append(samples, frames);
}

void cMixer::EndStream(VoiceId stream) {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = streams_.find(stream);
    if (it != streams_.end()) it->second->EndOfStream();
}

uint64_t cMixer::StreamFramesPlayed(VoiceId stream) const {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = streams_.find(stream);
    return it != streams_.end() ? it->second->FramesPlayed() : 0;
}

size_t cMixer::StreamFramesQueued(VoiceId stream) const {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = streams_.find(stream);
    return it != streams_.end() ? it->second->FramesQueued() : 0;
}

cVoice* cMixer::Find(VoiceId voice) const {
    if (auto it = events_.find(voice); it != events_.end()) return it->second.get();
    if (auto it = streams_.find(voice); it != streams_.end()) return it->second.get();
    return nullptr;
}

bool cMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard<std::mutex> hold(lock_);
    return Find(voice) != nullptr;
}

void cMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard<std::mutex> hold(lock_);
    if (cVoice* v = Find(voice)) v->SetVolume(volume);
}

void cMixer::SetPan(VoiceId voice, float pan) {
    std::lock_guard<std::mutex> hold(lock_);
    // Pan is clamped to -1..1 here, while volume and gains pass through as given.
    if (cVoice* v = Find(voice)) v->SetPan(std::clamp(pan, -1.0f, 1.0f));
}

void cMixer::SetGains(VoiceId voice, const ChannelGains& gains) {
    std::lock_guard<std::mutex> hold(lock_);
    if (cVoice* v = Find(voice)) v->SetGains(gains);
}

uint32_t cMixer::PositionMs(VoiceId voice) const {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = events_.find(voice);
    // Only event voices have a loop position, so stream IDs give 0.
    return it != events_.end() ? it->second->PositionMs() : 0;
}

void cMixer::Stop(VoiceId voice) {
    std::lock_guard<std::mutex> hold(lock_);
    // An ID lives in only one map, so erasing from both is enough.
    events_.erase(voice);
    streams_.erase(voice);
}

void cMixer::StopAll() {
    std::lock_guard<std::mutex> hold(lock_);
    events_.clear();
    streams_.clear();
}

void cMixer::HoldNewVoices() {
    std::lock_guard<std::mutex> hold(lock_);
    holding_ = true;
}

void cMixer::ReleaseNewVoices() {
    std::lock_guard<std::mutex> hold(lock_);
    holding_ = false;
    // Voices held so far are mixed from the next Mix call on.
    held_.clear();
}

void cMixer::Mix(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> hold(lock_);
    // The buffer is reused across calls and zeroed to the interleaved length.
    sum_.assign(frames * 2, 0);
    MixVoices(events_, held_, sum_.data(), frames);
    MixVoices(streams_, held_, sum_.data(), frames);
    // Clamping before rounding saturates loud sums: 40000.0 becomes 32767 instead of wrapping.
    for (size_t i = 0; i < sum_.size(); ++i) out[i] = int16_t(std::lrint(std::clamp(sum_[i], -32768.0f, 32767.0f)));
    framesMixed_ += frames;
}

uint64_t cMixer::FramesMixed() const {
    std::lock_guard<std::mutex> hold(lock_);
    return framesMixed_;
}

}  // namespace swf
