// The colour matrix works on straight colour: each of red, green, blue and
// alpha becomes a weighted sum of all four plus an offset in 0-255 units.
#include "swf/render/filter_effects.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace swf {
namespace {

uint8_t ToByte(double v) { return v >= 255 ? 255 : v > 0 ? uint8_t(std::lround(v)) : 0; }

}  // namespace

void DrawColorMatrix(const cSurface& image, const Filter& filter) {
    if (filter.matrix.size() < 20) return;
    double m[20];
    for (int i = 0; i < 20; ++i) m[i] = std::isfinite(filter.matrix[size_t(i)]) ? filter.matrix[size_t(i)] : 0;
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = image.pixels + ptrdiff_t(y) * image.stride;
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = row + ptrdiff_t(x) * 4;
            const double a = p[3];
            const double unpremultiply = a > 0 ? 255 / a : 0;
            const double in[4] = {p[2] * unpremultiply, p[1] * unpremultiply, p[0] * unpremultiply, a};
            double out[4];
            for (int r = 0; r < 4; ++r) {
                const double* w = m + r * 5;
                out[r] = w[0] * in[0] + w[1] * in[1] + w[2] * in[2] + w[3] * in[3] + w[4];
            }
            const uint8_t alpha = ToByte(out[3]);
            auto premultiply = [alpha](double v) { return uint8_t((ToByte(v) * alpha + 127) / 255); };
            p[0] = premultiply(out[2]);
            p[1] = premultiply(out[1]);
            p[2] = premultiply(out[0]);
            p[3] = alpha;
        }
    }
}

}  // namespace swf
