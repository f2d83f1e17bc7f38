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
    // Points out of order (a damaged movie) are put in order.
    explicit cEnvelope(std::vector<EnvelopePoint> points);

    bool Empty() const { return points_.empty(); }
    // Gains (1 as recorded) at a 44.1 kHz position, which may fall between
    // two frames; positions asked for should mostly rise, as the search
    // resumes from the last point found.
    StereoSample GainAt(double position44);
    // The first point past the position: gains run straight up to there.
    std::optional<uint32_t> NextPointAfter(double position44) const;

private:
    std::vector<EnvelopePoint> points_;
    size_t next_ = 0;  // the first point past the last position asked for
};

}  // namespace swf
