// The box around what a timeline shows, for _width and _height: every shape
// inside it, its sprites' shapes too, through their placements.
#pragma once

#include "swf/format/geometry.h"
#include "swf/movie/timeline_instance.h"

namespace swf {

struct BoundsBox {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool empty = true;

    void Add(double x, double y);
    double Width() const { return empty ? 0 : xMax - xMin; }
    double Height() const { return empty ? 0 : yMax - yMin; }
};

// In twips, in the space that `toSpace` maps the timeline's own space to.
BoundsBox TimelineBounds(const cTimelineInstance& timeline, const Matrix& toSpace);
// The same for what one display object shows, in its own space mapped by
// `toSpace` (its placement not included).
BoundsBox ObjectBounds(const DisplayObject& object, const Matrix& toSpace);

}  // namespace swf
