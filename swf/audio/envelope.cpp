/*
 * Turns a sound's envelope points into stereo gains. The constructor sorts the points by 44.1 kHz
 * position. GainAt interpolates straight between the two points around a position and holds the
 * end levels outside them. It keeps the index it found last, so rising positions cost only a few
 * steps forward. NextPointAfter lets a voice end its runs at points, so one linear ramp per run
 * matches the envelope exactly.
 */
#include "swf/audio/envelope.h"

#include <algorithm>

namespace swf {
namespace {

// Point levels are divided by this, so a level of 32768 is a gain of 1.
constexpr float fullLevel = 32768.0f;

StereoSample Level(const EnvelopePoint& point) { return {point.left / fullLevel, point.right / fullLevel}; }

}  // namespace

cEnvelope::cEnvelope(std::vector<EnvelopePoint> points) : points_(std::move(points)) {
    // A stable sort keeps points that share a position in their recorded order.
    std::stable_sort(points_.begin(), points_.end(),
                     [](const EnvelopePoint& a, const EnvelopePoint& b) { return a.position44 < b.position44; });
}

StereoSample cEnvelope::GainAt(double position44) {
    if (points_.empty()) return {1, 1};
    // A position before the last point passed, as when a loop restarts, sends the search back to
    // the first point.
    if (next_ > 0 && points_[next_ - 1].position44 > position44) next_ = 0;
    while (next_ < points_.size() && points_[next_].position44 <= position44) ++next_;
    if (next_ == 0) return Level(points_.front());
    if (next_ == points_.size()) return Level(points_.back());
    const EnvelopePoint& a = points_[next_ - 1];
    const EnvelopePoint& b = points_[next_];
    // Here b lies past the position and a at or before it, so the divisor is never zero. With a at
    // 0 (left 0), b at 100 (left 32768) and position 25, t is 0.25 and the left gain is 0.25.
    const float t = float((position44 - a.position44) / (b.position44 - a.position44));
    return {(a.left + (float(b.left) - a.left) * t) / fullLevel, (a.right + (float(b.right) - a.right) * t) / fullLevel};
}

std::optional<uint32_t> cEnvelope::NextPointAfter(double position44) const {
    for (const EnvelopePoint& point : points_) {
        if (point.position44 > position44) return point.position44;
    }
    return std::nullopt;
}

}  // namespace swf
