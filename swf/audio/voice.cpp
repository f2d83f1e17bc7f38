#include "swf/audio/voice.h"

#include <algorithm>

namespace swf {
namespace {

constexpr float fractionScale = 1.0f / 4294967296.0f;

// The hot loop: every frame read has its follower, so there is no test in it.
template <int channels>
void AddInterpolated(const int16_t* samples, uint64_t& position, uint64_t step, size_t count, GainRamp& gain,
                     float* mix) {
    for (size_t i = 0; i < count; ++i) {
        const int16_t* a = samples + (position >> 32) * channels;
        const float t = float(uint32_t(position)) * fractionScale;
        const float left = float(a[0]) + float(a[channels] - a[0]) * t;
        const float right = channels == 2 ? float(a[1]) + float(a[3] - a[1]) * t : left;
        mix[2 * i] += left * gain.start.left;
        mix[2 * i + 1] += right * gain.start.right;
        gain.start.left += gain.step.left;
        gain.start.right += gain.step.right;
        position += step;
    }
}

}  // namespace

size_t FramesUntil(uint64_t position, uint64_t step, size_t limit, size_t most) {
    const uint64_t end = uint64_t(limit) << 32;
    if (position >= end) return std::min<size_t>(1, most);
    return size_t(std::clamp<uint64_t>((end - position + step - 1) / step, 1, most));
}

void AddResampled(const int16_t* samples, int channels, size_t available, uint64_t& position, uint64_t step,
                  size_t count, GainRamp gain, float* mix) {
    const size_t withFollower = available > 1 && (position >> 32) + 1 < available
                                    ? std::min(count, FramesUntil(position, step, available - 1, count))
                                    : 0;
    if (channels == 2) {
        AddInterpolated<2>(samples, position, step, withFollower, gain, mix);
    } else {
        AddInterpolated<1>(samples, position, step, withFollower, gain, mix);
    }
    // The last source frame has no follower: it holds.
    for (size_t i = withFollower; i < count; ++i) {
        const int16_t* a = samples + (position >> 32) * size_t(channels);
        mix[2 * i] += float(a[0]) * gain.start.left;
        mix[2 * i + 1] += float(a[channels - 1]) * gain.start.right;
        gain.start.left += gain.step.left;
        gain.start.right += gain.step.right;
        position += step;
    }
}

}  // namespace swf
