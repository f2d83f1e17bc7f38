// What shadows, glows and bevels share: the picture's alpha as a plane of
// its own, moved and blurred, and the colours coverage turns into.
#pragma once

#include "swf/render/filter_blur.h"
#include "swf/render/filter_effects.h"

#include <array>
#include <cstdint>
#include <vector>

namespace swf {

struct PixelOffset {
    int x = 0, y = 0;
};

BlurSize BlurOf(const Filter& filter, FilterScale scale);
// Where `distance` at `angle` moves the shadow, in surface pixels.
PixelOffset OffsetOf(const Filter& filter, FilterScale scale);

// The picture's alpha moved by `offset` (and turned over, clear for opaque,
// if `inverted`) into `plane`, one byte a pixel, rows `image.width` long.
void CopyAlpha(const cSurface& image, PixelOffset offset, bool inverted, std::vector<uint8_t>& plane);

// Coverage times the filter's strength, no more than full.
uint8_t Strengthen(uint32_t coverage, double strength);

// A premultiplied BGRA colour.
using Bgra = std::array<uint8_t, 4>;
Bgra Premultiplied(Rgba colour, uint32_t coverage);

// The colour each coverage from 0 to 255 paints, premultiplied: a gradient
// filter's gradient, or else the filter's colour that much covered.
std::array<Bgra, 256> ColourRamp(const Filter& filter);

// `top` drawn over `bottom`, both premultiplied.
void Over(const uint8_t* top, uint8_t* bottom);
// `bottom` drawn over `top`, into `top`'s place.
void Under(uint8_t* top, const uint8_t* bottom);
// `colour` times a coverage out of 255.
Bgra Scaled(const Bgra& colour, uint32_t coverage);

}  // namespace swf
