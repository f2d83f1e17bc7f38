// The player's side of the Sound class: the movie's exported sounds and
// local MP3 files handed out by number, voices started for scripts, and the
// volume and channel gains of clips applied to every voice a clip plays
// (its own timeline's sounds and its Sounds'), times the global ones.
#pragma once

#include "swf/audio/mixer.h"
#include "swf/avm1/machine.h"
#include "swf/avm1/sound_host.h"
#include "swf/movie/movie.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace swf {

class cSoundScripting : public cSoundHost {
public:
    cSoundScripting(cMixer& mixer, const cMovie& movie, std::string folder);

    uint32_t FindExported(const std::string& name) override;
    uint32_t LoadLocal(const std::string& url) override;
    double DurationMs(uint32_t sound) override;
    double ByteSize(uint32_t sound) override;
    bool Id3Frames(uint32_t sound, std::vector<std::pair<std::string, std::string>>& frames) override;
    uint32_t Start(uint32_t sound, cClip* owner, double offsetSeconds, int loops) override;
    void Stop(cClip* owner, uint32_t sound) override;
    void StopVoice(uint32_t voice) override;
    bool Playing(uint32_t voice) override;
    double PositionMs(uint32_t voice) override;
    cSoundTransform& GlobalTransform() override { return global_; }
    void TransformChanged() override;
    void WatchCompletion(uint32_t voice, cObject* sound) override;

    // A voice the timeline of `owner` (null: none) started: it takes on the
    // transforms from now on. `sound` is null for a stream.
    void Track(VoiceId voice, cClip* owner, const cSoundData* sound);
    // The clip leaves: its voices keep their gains and lose their scope.
    void Forget(cClip* owner);
    // Calls onSoundComplete for the voices that ended since the last call.
    void DeliverCompletions(cMachine& vm);

private:
    struct Loaded {
        SoundRef sound;
        double bytes = 0;
        bool id3 = false;  // the file starts with a tag
        std::vector<std::pair<std::string, std::string>> id3Frames;
    };
    struct Tracked {
        cClip* owner = nullptr;
        const cSoundData* sound = nullptr;
    };

    const Loaded* Find(uint32_t sound) const;
    uint32_t Add(Loaded loaded);
    ChannelGains GainsFor(cClip* owner) const;
    bool Inside(cClip* clip, cClip* owner) const;
    std::vector<VoiceId> WatchedPlaying() const;
    void CancelStopped(const std::vector<VoiceId>& playingBefore);

    cMixer& mixer_;
    const cMovie& movie_;
    std::string folder_;
    std::vector<Loaded> sounds_;  // number n is sounds_[n - 1]
    std::map<uint16_t, uint32_t> exported_;
    std::map<VoiceId, Tracked> voices_;
    std::vector<std::pair<VoiceId, cObject*>> watches_;
    std::vector<cObject*> cancelled_;  // watched objects whose voice a script stopped
    cSoundTransform global_;
};

}  // namespace swf
