// MP3 sound, fed in pieces as they arrive (a stream sound's blocks, or an
// event sound at once): packets split between two pieces are decoded when
// their end comes. Bytes between packets are skipped, as are packets of
// another rate or channel count than the sound declared, so what comes out
// always has the declared layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/audio/mp3_frame_decoder.h"

namespace swf {

class cMp3Decoder {
public:
    cMp3Decoder(int rate, int channels);

    // Appends the interleaved samples of every packet completed so far.
    void Decode(const uint8_t* data, size_t size, std::vector<int16_t>& out);

private:
    int rate_;
    int channels_;
    std::vector<uint8_t> pending_;  // the start of a packet whose end has not come
    std::unique_ptr<cMp3FrameDecoder> codec_;
};

}  // namespace swf
