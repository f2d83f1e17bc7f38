// A whole MP3 file (loadSound's companion files): an ID3v2 tag at the
// start is passed over, and the first packet head found gives the rate and
// channels that the rest is decoded to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "swf/audio/sound_data.h"

namespace swf {

// Null when no packet head is found or nothing decodes.
SoundRef DecodeMp3File(const uint8_t* data, size_t size);

}  // namespace swf
