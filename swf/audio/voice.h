// One sound playing in the mixer, read at its own rate and added into the
// mixer's 44.1 kHz stereo sum (floating point, rounded once by the mixer).
#pragma once

#include <cstddef>
#include <cstdint>

namespace swf {

constexpr int mixRate = 44100;
// Sounds above this rate are refused: nothing the format stores comes near.
constexpr int maxSourceRate = 192000;

// How the source's channels reach the speakers: ll is the left channel
// heard left, lr the right heard left, rl the left heard right, rr the right
// heard right (1 as recorded).
struct ChannelGains {
    float ll = 1;
    float lr = 0;
    float rl = 0;
    float rr = 1;

    bool Crossed() const { return lr != 0 || rl != 0; }
};

class cVoice {
public:
    virtual ~cVoice() = default;

    // Adds `frames` stereo frames into `mix`; false once the voice has ended.
    virtual bool MixInto(float* mix, size_t frames) = 0;

    // 1 plays as recorded; pan runs from -1 (left only) to 1 (right only).
    void SetVolume(float volume) { volume_ = volume; }
    void SetPan(float pan) { pan_ = pan; }
    void SetGains(const ChannelGains& gains) { gains_ = gains; }

protected:
    // The gains of each source channel heard on its own side, and the whole
    // matrix for a voice whose channels cross over.
    float LeftGain() const { return volume_ * (pan_ > 0 ? 1 - pan_ : 1) * (Crossed() ? 1 : gains_.ll); }
    float RightGain() const { return volume_ * (pan_ < 0 ? 1 + pan_ : 1) * (Crossed() ? 1 : gains_.rr); }
    bool Crossed() const { return gains_.Crossed(); }
    const ChannelGains* CrossGains() const { return Crossed() ? &gains_ : nullptr; }

private:
    float volume_ = 1;
    float pan_ = 0;
    ChannelGains gains_;
};

// Source positions step in 32.32 fixed point: whole frames above, the
// fraction between a frame and the next below.
inline uint64_t SourceStep(int rate) { return (uint64_t(rate) << 32) / mixRate; }

struct StereoSample {
    float left = 0;
    float right = 0;
};

// Gains for a run of frames, moving by a step each frame (envelopes are
// straight lines between their points).
struct GainRamp {
    StereoSample start;
    StereoSample step;
};

// Adds `count` output frames read from `samples` (`available` frames of
// `channels`) from `position` on, `position` moving `step` each frame and
// ending past the last frame read. Between two source frames the sound is
// interpolated in a straight line; past the last one it holds. The caller
// keeps every frame read below `available`. With `cross`, each channel so
// scaled is then spread over both sides by that matrix.
void AddResampled(const int16_t* samples, int channels, size_t available, uint64_t& position, uint64_t step,
                  size_t count, GainRamp gain, float* mix, const ChannelGains* cross = nullptr);

// Output frames from `position` until the source position reaches frame
// `limit` (at least 1, at most `most`).
size_t FramesUntil(uint64_t position, uint64_t step, size_t limit, size_t most);

}  // namespace swf
