// How a layer's pixels combine with what lies beneath them: the modes of
// the movie's blend mode numbering. Both sides are premultiplied BGRA.
#pragma once

#include "swf/render/surface.h"

#include <cstdint>

namespace swf {

enum class BlendMode : uint8_t {
    Normal = 1,
    Layer = 2,
    Multiply = 3,
    Screen = 4,
    Lighten = 5,
    Darken = 6,
    Difference = 7,
    Add = 8,
    Subtract = 9,
    Invert = 10,
    Alpha = 11,
    Erase = 12,
    Overlay = 13,
    Hardlight = 14,
};

// The file's number as a mode; 0 and unknown numbers are normal.
BlendMode BlendModeOf(uint8_t number);

// Alpha and erase change the alpha of what lies beneath, not its colour.
bool ActsOnAlpha(BlendMode mode);

// Combines `count` pixels of `layer` into `below`, in place.
void BlendPixels(BlendMode mode, const uint8_t* layer, uint8_t* below, int count);

}  // namespace swf
