// A field's background and border as drawn while the field is neither
// rotated nor skewed: on whole surface pixels, the border one pixel wide,
// so that it stays sharp wherever the field stands.
#pragma once

#include "swf/format/shape.h"

namespace swf {

struct TextFieldSettings;

// Fills `out` in surface twips (twenty to the pixel); false, leaving it
// alone, when `toSurface` turns or skews the field.
bool PixelFrameShape(const Rect& bounds, const Matrix& toSurface, const TextFieldSettings& settings, Shape& out);

}  // namespace swf
