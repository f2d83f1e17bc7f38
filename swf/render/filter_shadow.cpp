// Drop shadows and glows: the picture's alpha, moved, blurred and
// strengthened, painted in the filter's colour behind the picture, or for
// inner ones inside it over its edges.
#include "swf/render/filter_planes.h"

#include <algorithm>
#include <cstddef>

namespace swf {

void DrawShadow(const cSurface& image, const Filter& filter, FilterScale scale, FilterScratch& scratch) {
    const bool glow = filter.kind == Filter::Kind::Glow;
    const PixelOffset offset = glow ? PixelOffset() : OffsetOf(filter, scale);
    std::vector<uint8_t>& plane = scratch.plane;
    CopyAlpha(image, offset, filter.inner, plane);
    BlurPlane(plane.data(), image.width, image.height, image.width, 1, BlurOf(filter, scale), scratch.blur);
    const std::array<Bgra, 256> ramp = ColourRamp(filter);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = image.pixels + ptrdiff_t(y) * image.stride;
        const uint8_t* coverage = plane.data() + size_t(y) * size_t(image.width);
        for (int x = 0; x < image.width; ++x) {
            uint8_t* pixel = row + ptrdiff_t(x) * 4;
            const uint8_t sourceAlpha = pixel[3];
            const uint8_t amount = Strengthen(coverage[x], filter.strength);
            if (filter.inner) {
                // Only inside the picture, and over it.
                const Bgra shadow = Scaled(ramp[amount], sourceAlpha);
                if (filter.knockout || filter.hideObject) {
                    std::copy(shadow.begin(), shadow.end(), pixel);
                } else {
                    const uint32_t rest = 255 - ramp[amount][3];
                    for (int c = 0; c < 4; ++c) pixel[c] = uint8_t(shadow[c] + (pixel[c] * rest + 127) / 255);
                }
                continue;
            }
            Bgra shadow = ramp[amount];
            if (filter.knockout) {
                shadow = Scaled(shadow, 255u - sourceAlpha);
                std::copy(shadow.begin(), shadow.end(), pixel);
            } else if (filter.hideObject) {
                std::copy(shadow.begin(), shadow.end(), pixel);
            } else {
                Under(pixel, shadow.data());
            }
        }
    }
}

}  // namespace swf
