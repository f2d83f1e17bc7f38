/*
 * Turns uncompressed sound bytes into interleaved 16-bit samples. It counts whole frames from the
 * byte size and caps them at maxFrames.
 */
#include "swf/audio/pcm_decoder.h"

#include <algorithm>

namespace swf {

std::vector<int16_t> DecodePcm(const SoundFormat& format, const uint8_t* data, size_t size, size_t maxFrames) {
    const size_t bytesPerSample = format.is16Bit ? 2 : 1;
    const size_t channels = size_t(format.Channels());
    // For example, 10 bytes of stereo 16-bit data give 10 / 4 = 2 frames, and the last 2 bytes are
    // dropped.
    const size_t frames = std::min(maxFrames, size / (bytesPerSample * channels));
    std::vector<int16_t> samples(frames * channels);
    for (size_t i = 0; i < samples.size(); ++i) {
        if (format.is16Bit) {
            samples[i] = int16_t(uint16_t(data[2 * i] | data[2 * i + 1] << 8));
        } else {
            // Centres 8-bit samples on zero and widens them: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            samples[i] = int16_t((data[i] - 128) * 256);
        }
    }
    return samples;
}

}  // namespace swf
