/*
 * Decodes the format's ADPCM stream into interleaved 16-bit samples. A bit reader hands out fields
 * most significant bit first. DecodeAdpcm reads the code size once, then loops over packets. Each
 * packet starts with a raw sample and a step index per channel, followed by up to 4095 coded
 * frames. Each channel keeps a running sample and a step-table index that Decode updates per code.
 * Decoding stops at the frame limit, or when the reader lacks the bits for the next head or frame.
 */
#include "swf/audio/adpcm_decoder.h"

#include <algorithm>

namespace swf {
namespace {

constexpr int framesPerPacket = 4096;

constexpr int16_t stepSizes[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Index change per magnitude, for 2-, 3-, 4- and 5-bit codes.
constexpr int8_t indexChanges2[] = {-1, 2};
constexpr int8_t indexChanges3[] = {-1, -1, 2, 4};
constexpr int8_t indexChanges4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
// Each table has one entry per magnitude, 2^(bits-1) in all, and indexChanges is indexed by the
// code size minus 2.
constexpr int8_t indexChanges5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
constexpr const int8_t* indexChanges[] = {indexChanges2, indexChanges3, indexChanges4, indexChanges5};

class cBitReader {
public:
    cBitReader(const uint8_t* data, size_t size) : data_(data), bitsLeft_(size * 8) {}

    // Bits are counted down from size*8, so a Has check before each read keeps the reader inside
    // the data.
    bool Has(size_t bits) const { return bits <= bitsLeft_; }

    // The caller checks Has first.
    uint32_t Read(int bits) {
        uint32_t value = 0;
        for (int i = 0; i < bits; ++i) {
            const uint8_t byte = data_[bitPosition_ / 8];
            // The top bit of a byte is read first: 3 bits read from 0xA0 give 101, which is 5.
            value = value << 1 | ((byte >> (7 - bitPosition_ % 8)) & 1);
            ++bitPosition_;
        }
        bitsLeft_ -= size_t(bits);
        return value;
    }

private:
    const uint8_t* data_;
    size_t bitPosition_ = 0;
    size_t bitsLeft_;
};

struct cAdpcmChannel {
    int sample = 0;
    int index = 0;

    void Decode(uint32_t code, int codeBits) {
        const uint32_t signBit = 1u << (codeBits - 1);
        int step = stepSizes[index];
        // Each magnitude bit adds a halved step; the last half step rounds.
        int difference = 0;
        // For example, the 4-bit code 0b0101 with step 16 works like this. Bit 4 is set, so 16 is
        // added and the step becomes 8. Bit 2 is clear and the step becomes 4. Bit 1 is set, so 4
        // is added and the step becomes 2. The final +2 gives 22. The sign bit 8 is clear, so the
        // sample rises by 22, and the index moves by indexChanges4[5], which is 4.
        for (uint32_t bit = signBit >> 1; bit != 0; bit >>= 1) {
            if (code & bit) difference += step;
            step >>= 1;
        }
        difference += step;
        sample = std::clamp(code & signBit ? sample - difference : sample + difference, -32768, 32767);
        index = std::clamp(index + indexChanges[codeBits - 2][code & (signBit - 1)], 0, 88);
    }
};

}  // namespace

std::vector<int16_t> DecodeAdpcm(const uint8_t* data, size_t size, int channels, size_t maxFrames) {
    std::vector<int16_t> samples;
    cBitReader reader(data, size);
    // Only mono and stereo are decoded; anything else, or data with fewer than 2 bits, gives an
    // empty result.
    if (channels < 1 || channels > 2 || !reader.Has(2)) return samples;
    const int codeBits = int(reader.Read(2)) + 2;
    // Each channel's head takes 22 bits: 16 for the sample and 6 for the index.
    const size_t headBits = size_t(channels) * 22;
    const size_t frameBits = size_t(channels * codeBits);
    cAdpcmChannel state[2];
    size_t frames = 0;
    while (frames < maxFrames && reader.Has(headBits)) {
        for (int c = 0; c < channels; ++c) {
            // The cast to int16_t makes a set top bit a negative sample.
            state[c].sample = int16_t(reader.Read(16));
            state[c].index = int(reader.Read(6));  // 6 bits never pass the table's 88
            samples.push_back(int16_t(state[c].sample));
        }
        ++frames;
        // i starts at 1 because the head sample already made the packet's first frame. The frame
        // limit is checked per frame, so a packet can stop part-way.
        for (int i = 1; i < framesPerPacket && frames < maxFrames && reader.Has(frameBits); ++i, ++frames) {
            for (int c = 0; c < channels; ++c) {
                state[c].Decode(reader.Read(codeBits), codeBits);
                samples.push_back(int16_t(state[c].sample));
            }
        }
    }
    return samples;
}

}  // namespace swf
