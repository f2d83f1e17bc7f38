// The drawing of each kind of filter over a picture: premultiplied BGRA, in
// place, pixels beyond its edges counting as clear. Sizes and distances come
// in movie pixels and are drawn `scale` times as large.
#pragma once

#include "swf/format/filters.h"
#include "swf/render/filter_blur.h"
#include "swf/render/surface.h"

#include <cstdint>
#include <vector>

namespace swf {

// Working space kept from one filter to the next.
struct FilterScratch {
    BlurScratch blur;
    std::vector<uint8_t> plane;
    std::vector<uint8_t> copy;
};

struct FilterScale {
    double x = 1, y = 1;
};

// How far past the picture's drawn part the filter may paint, across and
// down, in surface pixels.
struct FilterReach {
    int x = 0, y = 0;
};
FilterReach ReachOf(const Filter& filter, FilterScale scale);

// Drop shadows and glows, plain or gradient.
void DrawShadow(const cSurface& image, const Filter& filter, FilterScale scale, FilterScratch& scratch);
// Bevels, plain or gradient.
void DrawBevel(const cSurface& image, const Filter& filter, FilterScale scale, FilterScratch& scratch);
void DrawColorMatrix(const cSurface& image, const Filter& filter);
void DrawConvolution(const cSurface& image, const Filter& filter, FilterScratch& scratch);

}  // namespace swf
