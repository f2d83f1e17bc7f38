// Convolution: each pixel becomes the weighted sum of its neighbours under
// the matrix, divided and biased, on straight colour. Neighbours beyond the
// picture repeat its edge when clamped, else are the filter's colour.
#include "swf/render/filter_effects.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace swf {
namespace {

// Larger matrices cost too much for any picture worth drawing.
constexpr int kWidestMatrix = 15;
// Past this many multiplications a frame the filter is left undrawn: a
// full screen through the widest matrix would take seconds.
constexpr double kMostProducts = 64e6;

struct Straight {
    double c[4];  // red, green, blue, alpha
};

Straight Unpremultiplied(const uint8_t* p) {
    const double a = p[3];
    const double k = a > 0 ? 255 / a : 0;
    return {{p[2] * k, p[1] * k, p[0] * k, a}};
}

double Finite(double v, double otherwise) { return std::isfinite(v) ? v : otherwise; }

uint8_t ToByte(double v) { return v >= 255 ? 255 : v > 0 ? uint8_t(std::lround(v)) : 0; }

}  // namespace

void DrawConvolution(const cSurface& image, const Filter& filter, FilterScratch& scratch) {
    const int mx = filter.matrixX, my = filter.matrixY;
    if (mx <= 0 || my <= 0 || mx > kWidestMatrix || my > kWidestMatrix) return;
    if (filter.matrix.size() < size_t(mx) * size_t(my)) return;
    if (double(image.width) * image.height * mx * my > kMostProducts) return;
    const double divisor = Finite(filter.divisor, 1) == 0 ? 1 : Finite(filter.divisor, 1);
    const double bias = Finite(filter.bias, 0);
    // The picture as it was, since every pixel reads its neighbours.
    std::vector<uint8_t>& before = scratch.copy;
    before.resize(size_t(image.width) * size_t(image.height) * 4);
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.pixels + ptrdiff_t(y) * image.stride, size_t(image.width) * 4,
                    before.data() + size_t(y) * size_t(image.width) * 4);
    }
    const Rgba& edge = filter.color;
    const Straight outside{{double(edge.r), double(edge.g), double(edge.b), double(edge.a)}};
    auto at = [&](int x, int y) {
        if (filter.clamp) {
            x = std::clamp(x, 0, image.width - 1);
            y = std::clamp(y, 0, image.height - 1);
        } else if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
            return outside;
        }
        return Unpremultiplied(before.data() + (size_t(y) * size_t(image.width) + size_t(x)) * 4);
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < my; ++j) {
                for (int i = 0; i < mx; ++i) {
                    const double w = Finite(filter.matrix[size_t(j) * size_t(mx) + size_t(i)], 0);
                    if (w == 0) continue;
                    const Straight s = at(x + i - mx / 2, y + j - my / 2);
                    for (int c = 0; c < 4; ++c) sum[c] += w * s.c[c];
                }
            }
            uint8_t* p = image.pixels + ptrdiff_t(y) * image.stride + ptrdiff_t(x) * 4;
            const uint8_t alpha = filter.preserveAlpha ? p[3] : ToByte(sum[3] / divisor + bias);
            auto premultiply = [&](double v) { return uint8_t((ToByte(v / divisor + bias) * alpha + 127) / 255); };
            const uint8_t r = premultiply(sum[0]), g = premultiply(sum[1]), b = premultiply(sum[2]);
            p[0] = b;
            p[1] = g;
            p[2] = r;
            p[3] = alpha;
        }
    }
}

}  // namespace swf
