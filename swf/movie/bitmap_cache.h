// Two ways a display object is drawn as a picture of itself: cacheAsBitmap,
// which puts that picture on whole pixels, and opaqueBackground, a box of
// one colour behind it.
#pragma once

#include "swf/format/geometry.h"
#include "swf/format/shape.h"
#include "swf/movie/display_object.h"

namespace swf {

// `toSurface` (the object's space to surface pixels) moved so that the
// top-left corner of the object's bounds lands on a whole pixel, the
// nearest, halves going right and down.
Matrix OnWholePixels(const DisplayObject& object, const Matrix& toSurface);

// A shape filling the object's bounds with its opaqueBackground colour, in
// the object's own space; null when it has no background or no bounds. It
// lives in the object until the next call.
const Shape* BackgroundShape(const DisplayObject& object);

}  // namespace swf
