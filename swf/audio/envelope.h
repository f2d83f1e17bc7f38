// A sound's envelope: levels between its points rise or fall in a straight
// line; before the first point and after the last the nearest point holds.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "swf/audio/sound_info.h"
#include "swf/audio/voice.h"

namespace swf {

class cEnvelope {
public:
    explicit cEnvelope(std::vector<EnvelopePoint> points) : points_(std::move(points)) {}

    bool Empty() const { return points_.empty(); }
    // Gains (1 as recorded) at a 44.1 kHz position; positions asked for should
    // mostly rise, as the search resumes from the last point found.
    StereoSample GainAt(uint32_t position44);
    // The first point past the position: gains run straight up to there.
    std::optional<uint32_t> NextPointAfter(uint32_t position44) const;

private:
    std::vector<EnvelopePoint> points_;
    size_t next_ = 0;  // the first point past the last position asked for
};

}  // namespace swf
