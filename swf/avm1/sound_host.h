// The machine's face toward the mixer: what the Sound class asks of the
// player. Sounds and voices are numbers the player hands out; 0 is none.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace swf {

class cClip;
class cObject;

// A Sound's volume and its four channel gains, in percent as scripts read
// them: ll is the left input heard left, lr the right input heard left, rl
// the left input heard right, rr the right input heard right.
struct cSoundTransform {
    int32_t volume = 100;
    int32_t ll = 100;
    int32_t lr = 0;
    int32_t rl = 0;
    int32_t rr = 100;
};

class cSoundHost {
public:
    virtual ~cSoundHost() = default;

    // The sound exported under `name`; 0 when there is none.
    virtual uint32_t FindExported(const std::string& name) = 0;
    // A local MP3 file named relative to the movie's folder; 0 when there is
    // no such file beside the movie or it does not decode.
    virtual uint32_t LoadLocal(const std::string& url) = 0;
    virtual double DurationMs(uint32_t sound) = 0;
    // A loaded file's size in bytes; 0 for a sound of the movie.
    virtual double ByteSize(uint32_t sound) = 0;
    // The text frames (id, UTF-8 text) of the ID3 tag a loaded file starts
    // with, in the tag's order; false when it starts with none (no onID3).
    virtual bool Id3Frames(uint32_t sound, std::vector<std::pair<std::string, std::string>>& frames) = 0;

    // A voice of `sound` from `offsetSeconds`, `loops` times, heard through
    // the transforms of `owner` and the clips around it (null: the global
    // one only). 0 when nothing started.
    virtual uint32_t Start(uint32_t sound, cClip* owner, double offsetSeconds, int loops) = 0;
    // Every voice of `sound` (0: of every sound) heard through `owner` or a
    // clip inside it; a null owner stops them all, stream sounds too.
    virtual void Stop(cClip* owner, uint32_t sound) = 0;
    // One voice, as when its Sound loads another sound.
    virtual void StopVoice(uint32_t voice) = 0;
    virtual bool Playing(uint32_t voice) = 0;
    virtual double PositionMs(uint32_t voice) = 0;

    // The global transform (a Sound on no clip).
    virtual cSoundTransform& GlobalTransform() = 0;
    // A transform was written: playing voices take it on at once.
    virtual void TransformChanged() = 0;
    // Calls `sound.onSoundComplete` when `voice` ends by itself (not when a
    // script stops it). The caller pins the object; the host unpins it.
    virtual void WatchCompletion(uint32_t voice, cObject* sound) = 0;
};

}  // namespace swf
