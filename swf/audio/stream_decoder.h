// The blocks of a timeline's stream sound, decoded one by one as their
// frames play. An ADPCM or uncompressed block stands alone; MP3 packets may
// lean on earlier blocks, so one decoder lives through the whole stream.
// MP3 blocks begin with a 16-bit sample count and a 16-bit seek count,
// which the mixer's own clock makes unneeded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/audio/mp3_decoder.h"
#include "swf/audio/sound_format.h"

namespace swf {

class cStreamDecoder {
public:
    // `format` from the stream head; Playable is false for a codec this
    // player does not decode, and such blocks decode to nothing.
    explicit cStreamDecoder(const SoundFormat& format);

    bool Playable() const;
    // Interleaved samples in the head's layout.
    std::vector<int16_t> DecodeBlock(const uint8_t* data, size_t size);

private:
    SoundFormat format_;
    std::unique_ptr<cMp3Decoder> mp3_;
};

}  // namespace swf
