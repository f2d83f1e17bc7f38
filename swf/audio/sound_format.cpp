/*
 * Splits a sound's format byte into codec, rate, sample size and channels.
 */
#include "swf/audio/sound_format.h"

namespace swf {

SoundFormat ReadSoundFormat(uint8_t formatByte) {
    static constexpr int rates[] = {5512, 11025, 22050, 44100};
    SoundFormat format;
    format.codec = uint8_t(formatByte >> 4);
    // Bits 3-2 index the table: the byte 0x0E picks 44100 with 16-bit mono samples.
    format.rate = rates[(formatByte >> 2) & 3];
    format.is16Bit = (formatByte & 2) != 0;
    format.stereo = (formatByte & 1) != 0;
    return format;
}

}  // namespace swf
