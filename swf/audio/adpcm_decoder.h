// The format's own ADPCM. The bits are read most significant first:
//
//   code size   2 bits: bits per code minus 2 (codes of 2 to 5 bits)
//   packets     until the data ends, each of 4096 frames:
//     per channel: first sample (signed 16 bits), first step index (6 bits)
//     then 4095 frames of codes, one per channel (left before right)
//
// The last packet may be short. A code's top bit is its sign, the rest its
// magnitude; the step and its index move as in IMA ADPCM, with a table of
// index changes per code size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf {

// Interleaved samples of at most `maxFrames` frames; decoding stops cleanly
// where the data ends, also inside a packet head or a frame.
std::vector<int16_t> DecodeAdpcm(const uint8_t* data, size_t size, int channels, size_t maxFrames);

}  // namespace swf
