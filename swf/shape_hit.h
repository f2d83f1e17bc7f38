// Whether a point falls on what a timeline draws (hitTest with its shape
// flag): inside a filled area of a shape, in it or in its sprites.
#pragma once

#include "swf/format/geometry.h"
#include "swf/movie/timeline_instance.h"

namespace swf {

// `x` and `y` in twips of the space that `toSpace` maps the timeline to.
bool ShapesHitPoint(const cTimelineInstance& timeline, const Matrix& toSpace, double x, double y);

}  // namespace swf
