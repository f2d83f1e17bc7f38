// The box blur every blurring filter is built on: each pass averages a box
// of whole pixels, the odd width at most `blur`, so below 3 the picture
// stays as it is and 3 or 4 spread a dot a third to each side.
// Pixels beyond the edges of what is blurred count as clear.
#pragma once

#include <cstdint>
#include <vector>

namespace swf {

// Blur widths past this are drawn this wide: wider hides everything anyway.
constexpr double kWidestBlur = 1024;
// Passes past this add nothing a viewer could see.
constexpr int kMostBlurPasses = 15;

struct BlurSize {
    double x = 0, y = 0;  // box widths in pixels
    int passes = 1;
};

// How many pixels past its edge a blur spreads a picture, across and down.
int BlurReach(double width, int passes);

// Working space kept from one blur to the next.
struct BlurScratch {
    std::vector<uint8_t> line;
    std::vector<uint8_t> copy;
    std::vector<uint32_t> sums;
};

// Blurs a plane of `channels` (1 to 4) interleaved bytes a pixel in place.
// `stride` is in bytes.
void BlurPlane(uint8_t* pixels, int width, int height, int stride, int channels, const BlurSize& size,
               BlurScratch& scratch);

}  // namespace swf
