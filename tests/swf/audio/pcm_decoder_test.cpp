// Uncompressed sound: sizes, signedness, byte order and short data.
#include <gtest/gtest.h>

#include "swf/audio/pcm_decoder.h"

namespace {

using swf::SoundFormat;

struct PcmCase {
    const char* name;
    uint8_t formatByte;
    std::vector<uint8_t> bytes;
    size_t maxFrames;
    std::vector<int16_t> expected;
};

TEST(PcmDecoderTest, DecodesEachLayout) {
    const PcmCase cases[] = {
        {"8-bit mono is unsigned", 0x00, {0x80, 0xFF, 0x00}, 10, {0, 127 * 256, -32768}},
        {"16-bit stereo, native order read little-endian", 0x03, {0x01, 0x02, 0xFF, 0xFF}, 10, {0x0201, -1}},
        {"16-bit little-endian", 0x32, {0x00, 0x80, 0xFF, 0x7F}, 10, {-32768, 32767}},
        {"8-bit stereo", 0x31, {0x81, 0x7F}, 10, {256, -256}},
        {"a partial frame at the end is dropped", 0x33, {1, 0, 2, 0, 3, 0}, 10, {1, 2}},
        {"the sample count ends it before the data", 0x02, {1, 0, 2, 0, 3, 0}, 2, {1, 2}},
        {"no data", 0x02, {}, 10, {}},
    };
    for (const PcmCase& c : cases) {
        const SoundFormat format = swf::ReadSoundFormat(c.formatByte);
        EXPECT_EQ(swf::DecodePcm(format, c.bytes.data(), c.bytes.size(), c.maxFrames), c.expected) << c.name;
    }
}

TEST(PcmDecoderTest, FormatByteGivesCodecRateSizeAndChannels) {
    const int rates[] = {5512, 11025, 22050, 44100};
    for (int code = 0; code < 4; ++code) {
        const SoundFormat format = swf::ReadSoundFormat(uint8_t(0x20 | code << 2 | 0x03));
        EXPECT_EQ(format.rate, rates[code]);
        EXPECT_EQ(format.codec, uint8_t(swf::SoundCodec::Mp3));
        EXPECT_TRUE(format.is16Bit);
        EXPECT_EQ(format.Channels(), 2);
    }
    EXPECT_EQ(swf::ReadSoundFormat(0x10).Channels(), 1);
    EXPECT_FALSE(swf::ReadSoundFormat(0x10).is16Bit);
}

}  // namespace
