// Adds every playing sound into one 44.1 kHz stereo 16-bit signal. Each
// sound is read at its own rate (linear interpolation between its frames),
// scaled by its envelope, volume and pan, and summed in 32-bit floating
// point (exact for whole samples of dozens of voices); the sum is rounded
// and saturated to 16 bits once, at the end, so loud overlaps flatten at
// full scale instead of wrapping round.
//
// The player starts and stops sounds on its thread while an output pulls
// the signal on another: every call takes the mixer's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "swf/audio/event_voice.h"
#include "swf/audio/sound_data.h"
#include "swf/audio/sound_info.h"
#include "swf/audio/stream_voice.h"

namespace swf {

using VoiceId = uint32_t;  // 0 is no voice

class cMixer {
public:
    // A StartSound: with `stop` it stops the sound's voices; with
    // `noMultiple` it starts nothing while the sound plays. Returns the new
    // voice, or 0 when none started (also for an empty sound or a rate of 0
    // or above maxSourceRate).
    VoiceId StartSound(const SoundRef& sound, const cSoundInfo& info);
    void StopSound(const cSoundData* sound);
    bool IsSoundPlaying(const cSoundData* sound) const;

    // A timeline's stream sound, fed block by block; 0 for a rate of 0 or
    // above maxSourceRate or a channel count other than 1 or 2.
    VoiceId StartStream(int rate, int channels);
    void AppendStream(VoiceId stream, const int16_t* samples, size_t frames);
    void EndStream(VoiceId stream);
    uint64_t StreamFramesPlayed(VoiceId stream) const;
    size_t StreamFramesQueued(VoiceId stream) const;

    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void SetPan(VoiceId voice, float pan);
    void SetGains(VoiceId voice, const ChannelGains& gains);
    // Milliseconds into the current loop of an event sound; 0 for others.
    uint32_t PositionMs(VoiceId voice) const;
    void Stop(VoiceId voice);
    void StopAll();

    // Voices started from HoldNewVoices until ReleaseNewVoices wait, silent,
    // for the release: a frame's sounds start together with what its
    // scripts do to them (a script that mutes the movie leaves no blip).
    void HoldNewVoices();
    void ReleaseNewVoices();

    // The next `frames` stereo frames, left first; silence when nothing plays.
    void Mix(int16_t* out, size_t frames);
    uint64_t FramesMixed() const;

private:
    // These three expect the lock held.
    cVoice* Find(VoiceId voice) const;
    void EraseVoicesOf(const cSoundData* sound);
    bool HasVoiceOf(const cSoundData* sound) const;

    mutable std::mutex lock_;
    std::map<VoiceId, std::unique_ptr<cEventVoice>> events_;
    std::map<VoiceId, std::unique_ptr<cStreamVoice>> streams_;
    VoiceId lastId_ = 0;
    uint64_t framesMixed_ = 0;
    bool holding_ = false;
    std::vector<VoiceId> held_;
    std::vector<float> sum_;
};

}  // namespace swf
