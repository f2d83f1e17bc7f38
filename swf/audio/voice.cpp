/*
 * Resamples a voice's 16-bit frames into the stereo float mix at 32.32 fixed-point positions.
 * AddResampled splits each run in two. Frames that still have a following source frame go through
 * template loops, chosen once per call by channel count, crossing and whether interpolation is
 * needed. A tail then holds the last frame. Gains ramp by one step per output frame and are
 * applied before the optional cross matrix.
 */
#include "swf/audio/voice.h"

#include <algorithm>

namespace swf {
namespace {

// 2^-32: turns the low 32 bits of a position into a fraction from 0 up to 1.
constexpr float fractionScale = 1.0f / 4294967296.0f;
// One source frame per output frame, the value SourceStep(mixRate) gives.
constexpr uint64_t sameRateStep = uint64_t(1) << 32;

// One source frame scaled by the gains, added to one output frame: on its
// own side, or spread over both by the matrix.
template <bool crossed>
inline void AddFrame(float left, float right, const GainRamp& gain, const ChannelGains& cross, float* out) {
    left *= gain.start.left;
    right *= gain.start.right;
    if (crossed) {
        out[0] += left * cross.ll + right * cross.lr;
        out[1] += left * cross.rl + right * cross.rr;
    } else {
        out[0] += left;
        out[1] += right;
    }
}

// The hot loop: every frame read has its follower, so there is no test in
// it. A source at the mixing rate never falls between two frames, so it
// skips the interpolation.
template <int channels, bool interpolate, bool crossed>
void AddRun(const int16_t* samples, uint64_t& position, uint64_t step, size_t count, GainRamp& gain,
            const ChannelGains& cross, float* mix) {
    for (size_t i = 0; i < count; ++i) {
        const int16_t* a = samples + (position >> 32) * channels;
        float left = a[0];
        // For mono, channels - 1 is 0, so right reads the same sample as left.
        float right = a[channels - 1];
        if (interpolate) {
            const float t = float(uint32_t(position)) * fractionScale;
            // a[channels] is the next frame; AddResampled only routes frames that have one through
            // here.
            left += float(a[channels] - a[0]) * t;
            right += float(a[2 * channels - 1] - a[channels - 1]) * t;
        }
        AddFrame<crossed>(left, right, gain, cross, mix + 2 * i);
        gain.start.left += gain.step.left;
        gain.start.right += gain.step.right;
        position += step;
    }
}

template <int channels, bool crossed>
void AddInterpolated(const int16_t* samples, uint64_t& position, uint64_t step, size_t count, GainRamp& gain,
                     const ChannelGains& cross, float* mix) {
    // Interpolation is skipped only when the start sits on a whole frame. At the same rate the
    // position then stays on whole frames for the whole run.
    if (step == sameRateStep && uint32_t(position) == 0) {
        AddRun<channels, false, crossed>(samples, position, step, count, gain, cross, mix);
    } else {
        AddRun<channels, true, crossed>(samples, position, step, count, gain, cross, mix);
    }
}

template <bool crossed>
void AddWithFollowers(const int16_t* samples, int channels, uint64_t& position, uint64_t step, size_t count,
                      GainRamp& gain, const ChannelGains& cross, float* mix) {
    if (channels == 2) {
        AddInterpolated<2, crossed>(samples, position, step, count, gain, cross, mix);
    } else {
        AddInterpolated<1, crossed>(samples, position, step, count, gain, cross, mix);
    }
}

}  // namespace

size_t FramesUntil(uint64_t position, uint64_t step, size_t limit, size_t most) {
    const uint64_t end = uint64_t(limit) << 32;
    // Already at or past the limit: still one frame, or none when most is 0.
    if (position >= end) return std::min<size_t>(1, most);
    // Ceiling division, for example: position 0, step 1<<31 (half a frame), limit 3 gives (3<<32 +
    // step - 1) / step = 6 frames, read at 0, 0.5, …, 2.5, all below 3.
    return size_t(std::clamp<uint64_t>((end - position + step - 1) / step, 1, most));
}

void AddResampled(const int16_t* samples, int channels, size_t available, uint64_t& position, uint64_t step,
                  size_t count, GainRamp gain, float* mix, const ChannelGains* cross) {
    // Counts the frames whose position stays below available - 1, so the interpolation's next
    // frame exists. With available 3, that means positions below 2. There are none when there is a
    // single frame or the position is already on the last one.
    const size_t withFollower = available > 1 && (position >> 32) + 1 < available
                                    ? std::min(count, FramesUntil(position, step, available - 1, count))
                                    : 0;
    // Only fills the argument when nothing crosses; AddFrame<false> never reads it.
    const ChannelGains straight;
    if (cross) {
        AddWithFollowers<true>(samples, channels, position, step, withFollower, gain, *cross, mix);
    } else {
        AddWithFollowers<false>(samples, channels, position, step, withFollower, gain, straight, mix);
    }
    // The last source frame has no follower: it holds.
    for (size_t i = withFollower; i < count; ++i) {
        // The tail has no interpolation: each frame is read at the whole part of its position, so
        // the last source frame is held while the position keeps moving.
        const int16_t* a = samples + (position >> 32) * size_t(channels);
        if (cross) {
            AddFrame<true>(a[0], a[channels - 1], gain, *cross, mix + 2 * i);
        } else {
            AddFrame<false>(a[0], a[channels - 1], gain, straight, mix + 2 * i);
        }
        gain.start.left += gain.step.left;
        gain.start.right += gain.step.right;
        position += step;
    }
}

}  // namespace swf
