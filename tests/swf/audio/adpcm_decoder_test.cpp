// The ADPCM decoder against a reference decoder written here, straight from
// the format's description, on sounds encoded here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "swf/audio/adpcm_decoder.h"

namespace {

// Step sizes, indexed by a predictor's index. Next keeps that index within 0..88, so every lookup
// stays inside the 89 entries.
const int steps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Gives how far a code moves the step index, taken from the row for the code size. Row bits − 2
// holds 2^(bits−1) entries, one per magnitude: 2-bit codes use {-1, 2} and 5-bit codes use the
// 16-entry row. Only bits 2 to 5, with magnitudes below 2^(bits−1), are in range.
int IndexChange(int bits, int magnitude) {
    static const std::vector<int> tables[] = {
        {-1, 2}, {-1, -1, 2, 4}, {-1, -1, -1, -1, 2, 4, 6, 8}, {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16}};
    return tables[bits - 2][size_t(magnitude)];
}

// One channel's decoding state: the last sample and the step index. Both start at zero, which is
// where Encode's predictors begin.
struct Predictor {
    int sample = 0;
    int index = 0;
};

// Magnitude bit j (from the top, j = 0 first) adds step >> j; a half of the
// smallest step is always added.
int Difference(int step, int magnitude, int bits) {
    // Worked example with bits 4, step 16 and magnitude 5 (binary 101). The sum starts at 16 >> 3
    // = 2. The top magnitude bit adds 16, the middle bit is clear, and the low bit adds 16 >> 2 =
    // 4, giving 22.
    int difference = step >> (bits - 1);
    for (int j = 0; j < bits - 1; ++j) {
        if (magnitude >> (bits - 2 - j) & 1) difference += step >> j;
    }
    return difference;
}

Predictor Next(Predictor p, int code, int bits) {
    // The top bit of a code is the sign and the rest is the magnitude. For the 3-bit code 6
    // (binary 110) that is magnitude 2, negative.
    const int magnitude = code & ((1 << (bits - 1)) - 1);
    const bool negative = (code >> (bits - 1)) != 0;
    const int difference = Difference(steps[p.index], magnitude, bits);
    // The sample is clamped to the 16-bit range and the index to the table, so long runs of large
    // codes saturate instead of overflowing.
    p.sample = std::max(-32768, std::min(32767, negative ? p.sample - difference : p.sample + difference));
    p.index = std::max(0, std::min(88, p.index + IndexChange(bits, magnitude)));
    return p;
}

using Bits = std::vector<bool>;

// Appends the low count bits of value, most significant first, the same order Take and ToBytes
// use.
void Put(Bits& bits, uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) bits.push_back((value >> i) & 1);
}

// Reads count bits, most significant first, and moves at past them. The caller must make sure that
// many bits remain in bits.
uint32_t Take(const Bits& bits, size_t& at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 1 | bits[at++];
    return value;
}

// Packs bits eight to a byte, the first bit going into 0x80. The last byte is padded with zero
// bits, so 10 bits make 2 bytes.
std::vector<uint8_t> ToBytes(const Bits& bits) {
    std::vector<uint8_t> bytes((bits.size() + 7) / 8);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (bits[i]) bytes[i / 8] |= uint8_t(0x80 >> (i % 8));
    }
    return bytes;
}

// Expands each byte into 8 bits, so the result's length is always a multiple of 8.
Bits ToBits(const std::vector<uint8_t>& bytes) {
    Bits bits;
    for (uint8_t b : bytes) Put(bits, b, 8);
    return bits;
}

// The reference: whole packets only, as the description lays them out.
std::vector<int16_t> ReferenceDecode(const std::vector<uint8_t>& bytes, int channels) {
    const Bits bits = ToBits(bytes);
    size_t at = 0;
    // The stream's first two bits hold the code size minus 2, so codes are 2 to 5 bits long.
    const int codeBits = int(Take(bits, at, 2)) + 2;
    std::vector<int16_t> out;
    // A packet starts only if a header for every channel fits: 16 bits of sample plus 6 of index,
    // 22 bits each.
    while (at + size_t(22 * channels) <= bits.size()) {
        Predictor p[2];
        for (int c = 0; c < channels; ++c) {
            // Casting through int16_t sign-extends the 16 bits read, so 0xFFFF gives −1. The
            // header sample is itself the packet's first output frame.
            p[c].sample = int16_t(Take(bits, at, 16));
            p[c].index = int(Take(bits, at, 6));
            out.push_back(int16_t(p[c].sample));
        }
        // A packet holds 4096 frames, the first from its header. It ends early once a whole frame
        // of codes no longer fits, so leftover bits shorter than a frame are dropped.
        for (int frame = 1; frame < 4096 && at + size_t(codeBits * channels) <= bits.size(); ++frame) {
            for (int c = 0; c < channels; ++c) {
                p[c] = Next(p[c], int(Take(bits, at, codeBits)), codeBits);
                out.push_back(int16_t(p[c].sample));
            }
        }
    }
    return out;
}

// Picks for each sample the code that lands nearest to it.
std::vector<uint8_t> Encode(const std::vector<int16_t>& samples, int channels, int codeBits) {
    Bits bits;
    Put(bits, uint32_t(codeBits - 2), 2);
    Predictor p[2];
    // Any incomplete trailing frame of samples is left out.
    const size_t frames = samples.size() / size_t(channels);
    for (size_t frame = 0; frame < frames; ++frame) {
        for (int c = 0; c < channels; ++c) {
            const int target = samples[frame * size_t(channels) + size_t(c)];
            // Every 4096th frame starts a packet. The true sample is written exactly, and the
            // index carries over from the previous packet (0 in the first), which is what
            // ReferenceDecode then reads back.
            if (frame % 4096 == 0) {
                p[c] = {target, p[c].index};
                Put(bits, uint16_t(int16_t(target)), 16);
                Put(bits, uint32_t(p[c].index), 6);
                continue;
            }
            int best = 0;
            // Tries every code against code 0 as the baseline. The strict < keeps the lowest code
            // among equally near ones.
            for (int code = 1; code < (1 << codeBits); ++code) {
                if (std::abs(Next(p[c], code, codeBits).sample - target) < std::abs(Next(p[c], best, codeBits).sample - target)) best = code;
            }
            p[c] = Next(p[c], best, codeBits);
            Put(bits, uint32_t(best), codeBits);
        }
    }
    return ToBytes(bits);
}

// Channel 0 is a sine peaking at 12000, and channel 1 sums sines of 8000 and 3000, so neither can
// leave the 16-bit range.
std::vector<int16_t> Tone(size_t frames, int channels) {
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) {
        samples.push_back(int16_t(12000 * std::sin(double(i) * 0.05)));
        if (channels == 2) samples.push_back(int16_t(8000 * std::sin(double(i) * 0.013) + 3000 * std::sin(double(i) * 0.31)));
    }
    return samples;
}

// Past the first 100 samples, which the coder needs to catch up from its smallest step.
double WorstError(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    double worst = 0;
    // Indices count interleaved samples, so starting at 200 skips 200 mono frames or 100 stereo
    // frames. Only the shorter vector's length is compared.
    for (size_t i = 200; i < a.size() && i < b.size(); ++i) worst = std::max(worst, std::abs(double(a[i]) - b[i]));
    return worst;
}

// Three packets, the last one short, for every code size and both layouts.
TEST(AdpcmDecoderTest, MatchesTheReferenceOnGeneratedTones) {
    // 9192 frames: two full packets of 4096 and 1000 more.
    const size_t frames = 2 * 4096 + 1000;
    for (int channels = 1; channels <= 2; ++channels) {
        const std::vector<int16_t> tone = Tone(frames, channels);
        for (int codeBits = 2; codeBits <= 5; ++codeBits) {
            const std::vector<uint8_t> data = Encode(tone, channels, codeBits);
            // The frame count passed in bounds the output. The ASSERT stops on a wrong length
            // before any contents are compared.
            const std::vector<int16_t> ours = swf::DecodeAdpcm(data.data(), data.size(), channels, frames);
            ASSERT_EQ(ours.size(), tone.size()) << codeBits << " bits, " << channels << " channels";
            // Padding bits of the last byte may hold one more code: the sample count decides.
            std::vector<int16_t> reference = ReferenceDecode(data, channels);
            reference.resize(tone.size());
            EXPECT_EQ(ours, reference) << codeBits << " bits, " << channels << " channels";
            // The decoded sound is the tone: the coder is not merely self-consistent.
            if (codeBits >= 4) {
                // Only 4- and 5-bit codes are held to the tone; 2- and 3-bit codes only have to
                // match the reference.
                EXPECT_LT(WorstError(ours, tone), 800) << codeBits << " bits";
            }
        }
    }
}

TEST(AdpcmDecoderTest, SampleCountEndsDecodingInsideAPacket) {
    const std::vector<int16_t> tone = Tone(5000, 2);
    const std::vector<uint8_t> data = Encode(tone, 2, 4);
    const std::vector<int16_t> full = swf::DecodeAdpcm(data.data(), data.size(), 2, 5000);
    // The limits are no frames, one frame, exactly one packet, and one frame into the second
    // packet, which needs that packet's header.
    for (size_t limit : {size_t(0), size_t(1), size_t(4096), size_t(4097)}) {
        const std::vector<int16_t> part = swf::DecodeAdpcm(data.data(), data.size(), 2, limit);
        // limit * 2 because stereo output interleaves two samples a frame.
        EXPECT_EQ(part, std::vector<int16_t>(full.begin(), full.begin() + ptrdiff_t(limit * 2))) << limit;
    }
}

// Cut anywhere, the data decodes to a beginning of the whole sound.
TEST(AdpcmDecoderTest, TruncatedDataGivesAPrefixOfTheSound) {
    const std::vector<int16_t> tone = Tone(4200, 2);
    const std::vector<uint8_t> data = Encode(tone, 2, 3);
    // 1u << 30 frames acts as no limit, so only the data length ends decoding.
    const std::vector<int16_t> full = swf::DecodeAdpcm(data.data(), data.size(), 2, 1u << 30);
    // Cuts every 37 bytes, from 0 (no data) up to the full length, landing inside headers and
    // codes alike.
    for (size_t cut = 0; cut <= data.size(); cut += 37) {
        const std::vector<uint8_t> head(data.begin(), data.begin() + ptrdiff_t(cut));
        const std::vector<int16_t> part = swf::DecodeAdpcm(head.data(), head.size(), 2, 1u << 30);
        ASSERT_LE(part.size(), full.size());
        EXPECT_TRUE(std::equal(part.begin(), part.end(), full.begin())) << "cut at " << cut;
        // An even length means decoding never stops between the two channels of a frame.
        EXPECT_EQ(part.size() % 2, 0u);
    }
}

TEST(AdpcmDecoderTest, RefusesChannelCountsOtherThanOneOrTwo) {
    // Only the channel count differs from a valid call, so the empty results come from it.
    const std::vector<uint8_t> data(100, 0x55);
    EXPECT_TRUE(swf::DecodeAdpcm(data.data(), data.size(), 0, 100).empty());
    EXPECT_TRUE(swf::DecodeAdpcm(data.data(), data.size(), 3, 100).empty());
}

}  // namespace
