// One sound playing in the mixer, read at its own rate and added into the
// mixer's 44.1 kHz stereo sum.
#pragma once

#include <cstddef>
#include <cstdint>

namespace swf {

constexpr int mixRate = 44100;
// Sounds above this rate are refused: nothing the format stores comes near.
constexpr int maxSourceRate = 192000;

class cVoice {
public:
    virtual ~cVoice() = default;

    // Adds `frames` stereo frames into `mix`; false once the voice has ended.
    virtual bool MixInto(int32_t* mix, size_t frames) = 0;

    // 1 plays as recorded; pan runs from -1 (left only) to 1 (right only).
    void SetVolume(float volume) { volume_ = volume; }
    void SetPan(float pan) { pan_ = pan; }

protected:
    float LeftGain() const { return volume_ * (pan_ > 0 ? 1 - pan_ : 1); }
    float RightGain() const { return volume_ * (pan_ < 0 ? 1 + pan_ : 1); }

private:
    float volume_ = 1;
    float pan_ = 0;
};

// Source positions step in 32.32 fixed point: whole frames above, the
// fraction between a frame and the next below.
inline uint64_t SourceStep(int rate) { return (uint64_t(rate) << 32) / mixRate; }

struct StereoSample {
    float left = 0;
    float right = 0;
};

// The source between `frame` and `next`, `fraction` (of 2^32) of the way.
inline StereoSample Interpolate(const int16_t* samples, int channels, size_t frame, size_t next, uint32_t fraction) {
    const float t = float(fraction) * (1.0f / 4294967296.0f);
    const int16_t* a = samples + frame * size_t(channels);
    const int16_t* b = samples + next * size_t(channels);
    const float left = float(a[0]) + (float(b[0]) - float(a[0])) * t;
    if (channels == 1) return {left, left};
    return {left, float(a[1]) + (float(b[1]) - float(a[1])) * t};
}

}  // namespace swf
