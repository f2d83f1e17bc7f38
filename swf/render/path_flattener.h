// A shape path in surface pixels: each quadratic curve becomes as many
// straight pieces as its size on the surface needs, so a small shape costs
// few points and a large one stays smooth.
#pragma once

#include "swf/format/geometry.h"
#include "swf/format/shape.h"

#include <vector>

namespace swf {

struct PixelPoint {
    double x = 0, y = 0;
};

// Replaces `points` with the path's start point and every point after it,
// mapped through `toPixels`. Points are held within a few million pixels of
// the surface so that hostile matrices cannot overflow the rasteriser.
void FlattenPath(const ShapePath& path, const Matrix& toPixels, std::vector<PixelPoint>& points);

}  // namespace swf
