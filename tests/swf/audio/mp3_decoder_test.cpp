// MP3 decoding against Debian's mpg123 on sounds that lame encoded at test
// time (make_mp3_fixtures.sh), and against damaged data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "swf/audio/event_sound.h"
#include "swf/audio/mp3_decoder.h"
#include "swf/audio/mp3_frame.h"
#include "swf/audio/stream_decoder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Samples = std::vector<int16_t>;

// Reads a file from the folder named by ZV_AUDIO_TEST_DATA; a missing file gives an empty vector.
Bytes ReadFile(const std::string& name) {
    std::ifstream file(std::string(ZV_AUDIO_TEST_DATA) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Raw little-endian 16-bit samples, as the reference .raw files hold them.
Samples ToSamples(const Bytes& bytes) {
    Samples samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return samples;
}

struct Mp3Fixture {
    const char* name;
    int rate;
    int channels;
};

const Mp3Fixture fixtures[] = {{"mono44", 44100, 1}, {"stereo22", 22050, 2}};

// Natively the codec is mpg123's own library, which must agree exactly. The
// system codec on Windows rounds its synthesis its own way (seen under Wine:
// 61% of samples equal, 38% one step apart, 0.8% two steps).
#ifdef _WIN32
constexpr int allowedDifference = 2;
#else
constexpr int allowedDifference = 0;
#endif

class Mp3DecoderTest : public testing::Test {
protected:
    void SetUp() override {
        // Tests skip instead of failing when the sounds were not generated.
        if (ReadFile("mono44.mp3").empty()) GTEST_SKIP() << "no MP3 test sounds in " << ZV_AUDIO_TEST_DATA;
    }
};

// Feeds the data to one decoder in slices of piece bytes, the last one possibly shorter. The
// decoder appends each slice's output to out.
Samples DecodeInPieces(const Mp3Fixture& f, const Bytes& mp3, size_t piece) {
    swf::cMp3Decoder decoder(f.rate, f.channels);
    Samples out;
    for (size_t at = 0; at < mp3.size(); at += piece) decoder.Decode(&mp3[at], std::min(piece, mp3.size() - at), out);
    return out;
}

// Codecs may hold a packet back or start late: the best whole-frame shift
// within a few packets lines the two up.
struct Alignment {
    size_t compared = 0;
    // 1 << 30 stands for no alignment found yet, so any real comparison beats it.
    int worstDifference = 1 << 30;
    size_t pastOneStep = 0;  // samples more than one step apart
};

Alignment Align(const Samples& ours, const Samples& reference, int channels) {
    Alignment best;
    // Tries shifts of up to four packets of 1152 frames either way. Multiplying by channels keeps
    // stereo samples on their own side.
    for (long shift = -4 * 1152; shift <= 4 * 1152; ++shift) {
        const long offset = shift * channels;
        Alignment here{0, 0, 0};
        // A shift is abandoned as soon as its worst difference reaches the best so far. Only a
        // strictly better, non-empty comparison replaces best, and an exact match ends the search.
        for (size_t i = 0; i < ours.size() && here.worstDifference < best.worstDifference; ++i) {
            const long j = long(i) + offset;
            if (j < 0 || size_t(j) >= reference.size()) continue;
            const int difference = std::abs(ours[i] - reference[size_t(j)]);
            here.worstDifference = std::max(here.worstDifference, difference);
            here.pastOneStep += difference > 1;
            ++here.compared;
        }
        if (here.worstDifference < best.worstDifference && here.compared > 0) best = here;
        if (best.worstDifference == 0) break;
    }
    return best;
}

TEST_F(Mp3DecoderTest, MatchesMpg123) {
    for (const Mp3Fixture& f : fixtures) {
        const Bytes mp3 = ReadFile(std::string(f.name) + ".mp3");
        const Samples reference = ToSamples(ReadFile(std::string(f.name) + ".raw"));
        const Samples ours = DecodeInPieces(f, mp3, mp3.size());
        const Alignment alignment = Align(ours, reference, f.channels);
        EXPECT_LE(alignment.worstDifference, allowedDifference) << f.name;
        // Fewer than 2% of the compared samples may be more than one step off, and at least 90% of
        // the reference must overlap.
        EXPECT_LT(alignment.pastOneStep, alignment.compared / 50) << f.name;
        EXPECT_GE(alignment.compared, reference.size() * 9 / 10) << f.name;
    }
}

TEST_F(Mp3DecoderTest, PiecesOfAnySizeDecodeAsTheWhole) {
    for (const Mp3Fixture& f : fixtures) {
        const Bytes mp3 = ReadFile(std::string(f.name) + ".mp3");
        const Samples whole = DecodeInPieces(f, mp3, mp3.size());
        // Slices of 1 and 3 bytes split every packet head, and 417 is one 128 kbit/s 44.1 kHz
        // packet. All of them must join into the same output.
        for (size_t piece : {1, 3, 417, 1000}) EXPECT_EQ(DecodeInPieces(f, mp3, piece), whole) << f.name << " by " << piece;
    }
}

TEST_F(Mp3DecoderTest, EventSoundSkipsTheDelayWordAndStopsAtTheSampleCount) {
    const Bytes mp3 = ReadFile("stereo22.mp3");
    // Two bytes of delay word come before the MP3 data, as an event sound holds them.
    Bytes data = {0x40, 0x02};
    data.insert(data.end(), mp3.begin(), mp3.end());
    const swf::SoundFormat format = swf::ReadSoundFormat(0x2B);  // MP3, 22 kHz, 16-bit, stereo
    // A sample count of 1u << 30 lets the whole sound decode. Equality with the plain decoder's
    // output shows the two bytes were skipped.
    const swf::SoundRef whole = swf::DecodeEventSound(format, 1u << 30, data.data(), data.size());
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->samples, DecodeInPieces(fixtures[1], mp3, mp3.size()));
    const swf::SoundRef cut = swf::DecodeEventSound(format, 1000, data.data(), data.size());
    // A count of 1000 ends the sound at exactly 1000 frames, with rate and channels taken from the
    // format byte.
    EXPECT_EQ(cut->Frames(), 1000u);
    EXPECT_EQ(cut->rate, 22050);
    EXPECT_EQ(cut->channels, 2);
}

// A stream's blocks each begin with four bytes of counts.
TEST_F(Mp3DecoderTest, StreamBlocksDecodeAsTheWholeSound) {
    const Bytes mp3 = ReadFile("mono44.mp3");
    swf::cStreamDecoder stream(swf::ReadSoundFormat(0x2E));  // MP3, 44 kHz, 16-bit, mono
    ASSERT_TRUE(stream.Playable());
    Samples out;
    for (size_t at = 0; at < mp3.size(); at += 700) {
        // Blocks of 700 bytes cut packets apart, so the decoder must carry partial packets from
        // one block to the next.
        Bytes block = {0x40, 0x02, 0, 0};
        block.insert(block.end(), mp3.begin() + ptrdiff_t(at), mp3.begin() + ptrdiff_t(std::min(at + 700, mp3.size())));
        const Samples samples = stream.DecodeBlock(block.data(), block.size());
        out.insert(out.end(), samples.begin(), samples.end());
    }
    EXPECT_EQ(out, DecodeInPieces(fixtures[0], mp3, mp3.size()));
}

TEST_F(Mp3DecoderTest, DamagedDataDecodesWhatIsWhole) {
    const Mp3Fixture& f = fixtures[0];
    const Bytes mp3 = ReadFile("mono44.mp3");
    const Samples whole = DecodeInPieces(f, mp3, mp3.size());

    const Bytes half(mp3.begin(), mp3.begin() + ptrdiff_t(mp3.size() / 2));
    const Samples fromHalf = DecodeInPieces(f, half, half.size());
    // Half the data must give more than a third of the sound but less than all of it.
    EXPECT_GT(fromHalf.size(), whole.size() / 3);
    EXPECT_LT(fromHalf.size(), whole.size());

    // Junk between packets is passed over.
    const size_t packet = swf::ReadMp3FrameHeader(mp3.data())->bytes;
    Bytes junked(mp3.begin(), mp3.begin() + ptrdiff_t(packet));
    // Six bytes are inserted after the first packet, including bytes that look like the start of a
    // packet head.
    junked.insert(junked.end(), {0xFF, 0xFF, 0x00, 0xFF, 0xFB, 0x12});
    junked.insert(junked.end(), mp3.begin() + ptrdiff_t(packet), mp3.end());
    EXPECT_GT(DecodeInPieces(f, junked, junked.size()).size(), whole.size() * 9 / 10);

    // Packets of another rate than declared give nothing.
    EXPECT_TRUE(DecodeInPieces({"mono44 as 22 kHz", 22050, 1}, mp3, mp3.size()).empty());

    // Noise with packet heads sprinkled through it ends cleanly.
    Bytes noise(20000);
    uint32_t seed = 1;
    // A fixed-seed linear congruential generator, so the noise is the same on every run.
    for (uint8_t& b : noise) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    // Every 211 bytes, the four bytes of the first packet head are copied in.
    for (size_t at = 0; at + 4 < noise.size(); at += 211) std::copy(mp3.begin(), mp3.begin() + 4, noise.begin() + ptrdiff_t(at));
    // Only finishing matters here; the output is not checked.
    DecodeInPieces(f, noise, 333);
}

TEST(Mp3FrameTest, ReadsLayerThreeHeadsOnly) {
    struct HeadCase {
        uint8_t head[4];
        bool valid;
        int rate, channels;
        size_t bytes;
    };
    // bytes is the packet length. 144 × 128000 / 44100 rounds down to 417, and padding adds one.
    // MPEG-2 and 2.5 use 72 instead of 144, so 64 kbit/s at 24 kHz gives 192.
    const HeadCase cases[] = {
        {{0xFF, 0xFB, 0x90, 0xC0}, true, 44100, 1, 417},   // MPEG-1, 128 kbit/s, mono
        {{0xFF, 0xFB, 0x92, 0x00}, true, 44100, 2, 418},   // with padding, stereo
        {{0xFF, 0xF3, 0x84, 0x00}, true, 24000, 2, 192},   // MPEG-2, 64 kbit/s
        {{0xFF, 0xE3, 0x18, 0xC0}, true, 8000, 1, 72},     // MPEG-2.5, 8 kbit/s
        {{0xFF, 0xFD, 0x90, 0xC0}, false, 0, 0, 0},        // layer II
        {{0xFF, 0xEB, 0x90, 0xC0}, false, 0, 0, 0},        // reserved version
        {{0xFF, 0xFB, 0x00, 0xC0}, false, 0, 0, 0},        // free format
        {{0xFF, 0xFB, 0xF0, 0xC0}, false, 0, 0, 0},        // forbidden bit rate
        {{0xFF, 0xFB, 0x9C, 0xC0}, false, 0, 0, 0},        // reserved rate
        {{0xFE, 0xFB, 0x90, 0xC0}, false, 0, 0, 0},        // no sync
    };
    for (const HeadCase& c : cases) {
        const auto header = swf::ReadMp3FrameHeader(c.head);
        // An ASSERT, so a wrong validity is not followed by reading an empty header.
        ASSERT_EQ(header.has_value(), c.valid) << int(c.head[1]) << " " << int(c.head[2]);
        if (!c.valid) continue;
        EXPECT_EQ(header->rate, c.rate);
        EXPECT_EQ(header->channels, c.channels);
        EXPECT_EQ(header->bytes, c.bytes);
    }
}

}  // namespace
