// The format's basic records: RECT, MATRIX, RGB/RGBA and the two colour
// transforms. Each starts at a byte boundary.
#pragma once

#include "swf/format/geometry.h"
#include "swf/format/reader.h"

namespace swf {

Rect ReadRect(cReader& in);
Matrix ReadMatrix(cReader& in);
Rgba ReadRgb(cReader& in);
Rgba ReadRgba(cReader& in);
ColorTransform ReadColorTransform(cReader& in);           // CXFORM
ColorTransform ReadColorTransformWithAlpha(cReader& in);  // CXFORMWITHALPHA

}  // namespace swf
