// A sound decoded to 16-bit samples, shared by every voice that plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

struct cSoundData {
    int rate = 0;      // frames per second
    int channels = 1;  // 1 or 2
    std::vector<int16_t> samples;  // interleaved, left first

    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

using SoundRef = std::shared_ptr<const cSoundData>;

}  // namespace swf
