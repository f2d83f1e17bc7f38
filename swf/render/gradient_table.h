// A gradient's colours as a 256-entry table of premultiplied colours, one
// per ratio, after the shape's colour transform.
#pragma once

#include "swf/format/geometry.h"
#include "swf/format/shape.h"
#include "swf/render/raster.h"

#include <array>

namespace swf {

using GradientTable = std::array<Color, 256>;

void BuildGradientTable(const Gradient& gradient, const ColorTransform& transform, GradientTable& table);

}  // namespace swf
