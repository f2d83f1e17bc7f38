#include "swf/render/filter_blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace swf {
namespace {

// One pass of a blur `width` pixels wide averages a box of the odd width
// at most that (or 1); the average is rounded down, so faint tails fade out
// sooner than they would exactly.
struct Box {
    int radius = 0;
    // Sums of at most 255 times the box divide by multiplying by this and
    // shifting by 32, exactly as they are small.
    uint64_t reciprocal = 0;

    explicit Box(double width) : radius(int((std::clamp(width, 1.0, kWidestBlur) - 1) / 2)) {
        const uint64_t divisor = uint64_t(2 * radius + 1);
        reciprocal = ((uint64_t(1) << 32) + divisor - 1) / divisor;
    }
    bool Identity() const { return radius == 0; }
    uint8_t Average(uint32_t sum) const { return uint8_t((sum * reciprocal) >> 32); }
};

// One pass across each row, the row first copied with clear pixels either
// side so the box never reads past it.
void BlurRows(uint8_t* pixels, int width, int height, int stride, int channels, const Box& box,
              std::vector<uint8_t>& line) {
    const size_t window = size_t(2 * box.radius) * size_t(channels);
    const size_t rowBytes = size_t(width) * size_t(channels);
    line.assign(rowBytes + window, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = pixels + ptrdiff_t(y) * stride;
        std::copy_n(row, rowBytes, line.begin() + ptrdiff_t(window / 2));
        uint32_t sums[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < window; ++i) sums[i % size_t(channels)] += line[i];
        const uint8_t* leaving = line.data();
        const uint8_t* entering = line.data() + window;
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                sums[c] += entering[c];
                row[c] = box.Average(sums[c]);
                sums[c] -= leaving[c];
            }
            row += channels, entering += channels, leaving += channels;
        }
    }
}

// One pass down every column at once, row by row, so memory is read in
// order: running sums per column take in the row entering the box and let
// go of the one leaving it, read from a copy of the picture.
void BlurColumns(uint8_t* pixels, int width, int height, int stride, int channels, const Box& box,
                 std::vector<uint8_t>& copy, std::vector<uint32_t>& sums) {
    const size_t rowBytes = size_t(width) * size_t(channels);
    copy.resize(rowBytes * size_t(height));
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels + ptrdiff_t(y) * stride, rowBytes, copy.begin() + ptrdiff_t(rowBytes * size_t(y)));
    }
    auto rowOf = [&](int y) { return copy.data() + rowBytes * size_t(y); };
    sums.assign(rowBytes, 0);
    for (int y = 0; y < std::min(box.radius, height); ++y) {
        const uint8_t* in = rowOf(y);
        for (size_t i = 0; i < rowBytes; ++i) sums[i] += in[i];
    }
    for (int y = 0; y < height; ++y) {
        if (y + box.radius < height) {
            const uint8_t* in = rowOf(y + box.radius);
            for (size_t i = 0; i < rowBytes; ++i) sums[i] += in[i];
        }
        uint8_t* out = pixels + ptrdiff_t(y) * stride;
        for (size_t i = 0; i < rowBytes; ++i) out[i] = box.Average(sums[i]);
        if (y - box.radius >= 0) {
            const uint8_t* in = rowOf(y - box.radius);
            for (size_t i = 0; i < rowBytes; ++i) sums[i] -= in[i];
        }
    }
}

}  // namespace

int BlurReach(double width, int passes) {
    return Box(width).radius * std::clamp(passes, 0, kMostBlurPasses);
}

void BlurPlane(uint8_t* pixels, int width, int height, int stride, int channels, const BlurSize& size,
               BlurScratch& scratch) {
    const Box across(size.x), down(size.y);
    const int passes = std::clamp(size.passes, 0, kMostBlurPasses);
    for (int pass = 0; pass < passes; ++pass) {
        if (!across.Identity()) BlurRows(pixels, width, height, stride, channels, across, scratch.line);
        if (!down.Identity()) BlurColumns(pixels, width, height, stride, channels, down, scratch.copy, scratch.sums);
    }
}

}  // namespace swf
