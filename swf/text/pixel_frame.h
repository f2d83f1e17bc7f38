// A field's background, border and caret as drawn while the field is
// neither rotated nor skewed: on whole surface pixels, the border and the
// caret one pixel wide, so that they stay sharp wherever the field stands.
#pragma once

#include "swf/format/shape.h"
#include "swf/text/text_layout.h"

namespace swf {

struct TextFieldSettings;

// Fills `out` in surface twips (twenty to the pixel); false, leaving it
// alone, when `toSurface` turns or skews the field.
bool PixelFrameShape(const Rect& bounds, const Matrix& toSurface, const TextFieldSettings& settings, Shape& out);

// The caret before character `index`, as tall as its line's text, in the
// colour given; the same units and refusal as the frame.
bool PixelCaretShape(const TextLayout& layout, size_t index, const Matrix& toSurface, Rgba color, Shape& out);

}  // namespace swf
