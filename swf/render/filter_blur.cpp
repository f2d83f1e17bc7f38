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

    explicit Box(double width) : radius(int((std::clamp(width, 1.0, kWidestBlur) - 1) / 2)) {}
    bool Identity() const { return radius == 0; }
};

// One pass along one line of `count` pixels, `step` bytes apart.
void BlurLine(uint8_t* first, int count, ptrdiff_t step, int channels, const Box& box,
              std::vector<uint32_t>& line) {
    // The line, widened by the box's reach of clear pixels each side.
    const int reach = box.radius;
    line.assign(size_t(count + 2 * reach + 1) * size_t(channels), 0);
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = first + ptrdiff_t(i) * step;
        for (int c = 0; c < channels; ++c) line[size_t(i + reach) * channels + c] = p[c];
    }
    const uint32_t divisor = uint32_t(2 * reach + 1);
    for (int c = 0; c < channels; ++c) {
        auto at = [&](int i) { return line[size_t(i + reach) * channels + c]; };
        uint32_t sum = 0;
        for (int k = -reach; k <= reach; ++k) sum += at(k);
        for (int i = 0; i < count; ++i) {
            first[ptrdiff_t(i) * step + c] = uint8_t(sum / divisor);
            sum += at(i + reach + 1) - at(i - reach);
        }
    }
}

}  // namespace

int BlurReach(double width, int passes) {
    return Box(width).radius * std::clamp(passes, 0, kMostBlurPasses);
}

void BlurPlane(uint8_t* pixels, int width, int height, int stride, int channels, const BlurSize& size,
               std::vector<uint32_t>& line) {
    const Box across(size.x), down(size.y);
    const int passes = std::clamp(size.passes, 0, kMostBlurPasses);
    for (int pass = 0; pass < passes; ++pass) {
        if (!across.Identity()) {
            for (int y = 0; y < height; ++y) {
                BlurLine(pixels + ptrdiff_t(y) * stride, width, channels, channels, across, line);
            }
        }
        if (!down.Identity()) {
            for (int x = 0; x < width; ++x) {
                BlurLine(pixels + ptrdiff_t(x) * channels, height, stride, channels, down, line);
            }
        }
    }
}

}  // namespace swf
