// How a StartSound plays its sound: the format's sound info. Positions count
// frames at 44.1 kHz whatever the sound's own rate.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace swf {

// Levels run from 0 (silent) to 32768 (as recorded).
struct EnvelopePoint {
    uint32_t position44 = 0;
    uint16_t left = 32768;
    uint16_t right = 32768;
};

struct cSoundInfo {
    bool stop = false;        // stop every voice of the sound instead of starting one
    bool noMultiple = false;  // start only when the sound is not already playing
    uint32_t inPoint44 = 0;
    std::optional<uint32_t> outPoint44;
    uint16_t loops = 1;  // 0 plays once, as 1 does
    std::vector<EnvelopePoint> envelope;  // in rising positions; empty: as recorded
};

}  // namespace swf
