// The codec under cMp3Decoder: whole layer III packets in, samples out.
// Windows has one of its own (the Audio Compression Manager's); elsewhere
// libmpg123 decodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

class cMp3FrameDecoder {
public:
    virtual ~cMp3FrameDecoder() = default;
    // `packet` is one whole packet of the rate and channels the decoder was
    // made for. Appends interleaved samples: this packet's, or an earlier
    // one's that the codec held back; nothing for a damaged packet.
    virtual void Decode(const uint8_t* packet, size_t size, std::vector<int16_t>& out) = 0;
};

std::unique_ptr<cMp3FrameDecoder> MakeMp3FrameDecoder(int rate, int channels);

}  // namespace swf
