// How a sound's bytes are coded: the format byte of DefineSound and of the
// stream-sound heads. Bits 7-4 the codec, 3-2 the rate, 1 the sample size
// (set: 16-bit), 0 the channels (set: stereo).
#pragma once

#include <cstdint>

namespace swf {

enum class SoundCodec : uint8_t {
    PcmNativeEndian = 0,  // written on little-endian machines in practice: read as little-endian
    Adpcm = 1,
    Mp3 = 2,
    PcmLittleEndian = 3,
};

struct SoundFormat {
    uint8_t codec = 0;  // a SoundCodec, or a code this player does not know
    int rate = 0;       // frames per second
    bool is16Bit = false;
    bool stereo = false;

    int Channels() const { return stereo ? 2 : 1; }
};

// The rate codes stand for 5.5, 11, 22 and 44 kHz.
SoundFormat ReadSoundFormat(uint8_t formatByte);

}  // namespace swf
