// Uncompressed sound: 8-bit samples are unsigned (128 is silence), 16-bit
// samples signed little-endian; stereo frames hold left then right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "swf/audio/sound_format.h"

namespace swf {

// At most `maxFrames` frames, fewer when the data ends first; a partial frame
// at the end is dropped.
std::vector<int16_t> DecodePcm(const SoundFormat& format, const uint8_t* data, size_t size, size_t maxFrames);

}  // namespace swf
