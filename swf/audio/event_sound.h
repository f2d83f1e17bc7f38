// A DefineSound's samples decoded whole, ready for the mixer. MP3 data
// starts with a signed 16-bit count of encoder-delay samples, which the
// player does not need (the mixer plays from the first decoded sample).
#pragma once

#include <cstddef>
#include <cstdint>

#include "swf/audio/sound_data.h"
#include "swf/audio/sound_format.h"

namespace swf {

// At most `sampleCount` frames, fewer when the data ends first. Nothing for
// a codec this player does not decode.
SoundRef DecodeEventSound(const SoundFormat& format, uint32_t sampleCount, const uint8_t* data, size_t size);

}  // namespace swf
