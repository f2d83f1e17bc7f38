// Gradient tables kept from frame to frame: a moving shape draws the same
// gradient through the same colour transform every frame, and building its
// table costs more than drawing a small shape.
#pragma once

#include "swf/format/geometry.h"
#include "swf/format/shape.h"
#include "swf/render/gradient_table.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace swf {

class cGradientCache {
public:
    // The table of `gradient` after `transform`. It stays valid until
    // Trim() drops it.
    const GradientTable& Table(const Gradient& gradient, const ColorTransform& transform);

    // Forgets every table when more than `limit` have gathered, so that a
    // movie whose colours keep changing cannot grow the cache without end.
    // Call between frames only: tables handed out are freed.
    void Trim(size_t limit);

    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::vector<GradientStop> stops;
        Gradient::Interpolation interpolation;
        ColorTransform transform;
        std::unique_ptr<GradientTable> table;
    };

    // Buckets by a hash of the key; each holds the indices of its entries.
    static constexpr size_t kBuckets = 256;
    std::vector<size_t> buckets_[kBuckets];
    std::vector<Entry> entries_;
};

}  // namespace swf
