// Bevels: the picture's blurred alpha seen from two sides. Where it is
// thicker towards the light than away from it the highlight shows, where it
// is thinner the shadow; inner bevels keep inside the picture, outer ones
// outside it, full ones both.
#include "swf/render/filter_planes.h"

#include <algorithm>
#include <cstddef>

namespace swf {
namespace {

// The plane's value `offset` away from (x, y); clear beyond its edges.
uint8_t At(const std::vector<uint8_t>& plane, int width, int height, int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return plane[size_t(y) * size_t(width) + size_t(x)];
}

// The bevel's own colour at one pixel: `lit` runs from full shadow (-255)
// to full highlight (255).
Bgra BevelColour(const Filter& filter, const std::array<Bgra, 256>& ramp, int lit) {
    const uint8_t amount = Strengthen(uint32_t(std::abs(lit)), filter.strength);
    if (!filter.colors.empty()) {
        // Gradient bevels run from the highlight at 0 to the shadow at 255.
        const int index = lit >= 0 ? 128 - (amount + 1) / 2 : 128 + amount / 2;
        return ramp[size_t(std::clamp(index, 0, 255))];
    }
    return Premultiplied(lit >= 0 ? filter.highlight : filter.color, amount);
}

}  // namespace

void DrawBevel(const cSurface& image, const Filter& filter, FilterScale scale, FilterScratch& scratch) {
    std::vector<uint8_t>& plane = scratch.plane;
    CopyAlpha(image, {}, false, plane);
    BlurPlane(plane.data(), image.width, image.height, image.width, 1, BlurOf(filter, scale), scratch.blur);
    const PixelOffset offset = OffsetOf(filter, scale);
    const std::array<Bgra, 256> ramp = ColourRamp(filter);
    // A full bevel is marked "on top"; an outer one neither that nor inner.
    const bool full = filter.onTop;
    const bool inside = filter.inner;
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = image.pixels + ptrdiff_t(y) * image.stride;
        for (int x = 0; x < image.width; ++x) {
            uint8_t* pixel = row + ptrdiff_t(x) * 4;
            const int towardsLight = At(plane, image.width, image.height, x + offset.x, y + offset.y);
            const int awayFromLight = At(plane, image.width, image.height, x - offset.x, y - offset.y);
            const Bgra bevel = BevelColour(filter, ramp, towardsLight - awayFromLight);
            const uint8_t sourceAlpha = pixel[3];
            const Bgra within = Scaled(bevel, sourceAlpha);
            const Bgra without = Scaled(bevel, 255u - sourceAlpha);
            Bgra result{};
            if (filter.knockout) {
                result = full ? bevel : inside ? within : without;
            } else {
                std::copy(pixel, pixel + 4, result.begin());
                if (full || inside) {
                    const uint32_t rest = 255 - bevel[3];
                    for (int c = 0; c < 4; ++c) result[c] = uint8_t(within[c] + (result[c] * rest + 127) / 255);
                }
                if (full || !inside) Under(result.data(), without.data());
            }
            std::copy(result.begin(), result.end(), pixel);
        }
    }
}

}  // namespace swf
