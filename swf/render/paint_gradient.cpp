// Gradient pixels: each pixel's centre is mapped into the gradient's unit
// square, where a linear gradient runs from x = -1 to 1 and a radial one
// from the focal point (the centre unless focal) out to the unit circle.

#include "swf/render/paint.h"

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <xmmintrin.h>
#include <emmintrin.h>
#endif

namespace swf {
namespace {

// Position along the gradient: 0 at its start, 1 at its end.
double LinearPosition(double gx, double) { return (gx + 1) / 2; }

double RadialPosition(double gx, double gy) { return std::sqrt(gx * gx + gy * gy); }

// The ray from the focal point F through the pixel meets the unit circle at
// F + d / t, with d the pixel's offset from F: t solves |F + d / t| = 1.
double FocalPosition(double gx, double gy, double focal) {
    double dx = gx - focal, dy = gy;
    double dd = dx * dx + dy * dy;
    if (dd == 0) {
        return 0;
    }
    double along = focal * dx;
    double root = std::sqrt(along * along + dd * (1 - focal * focal));
    return dd / (root - along);
}

int TableIndex(double t, Gradient::Spread spread) {
    // Far positions only need their place in the period; keep floor() exact.
    t = t < -1e6 ? -1e6 : t > 1e6 ? 1e6 : t;
    switch (spread) {
    case Gradient::Spread::Pad:
        break;
    case Gradient::Spread::Repeat:
        t -= std::floor(t);
        break;
    case Gradient::Spread::Reflect:
        t -= 2 * std::floor(t / 2);
        if (t > 1) {
            t = 2 - t;
        }
        break;
    }
    int i = int(t * 255 + 0.5);
    return i < 0 ? 0 : i > 255 ? 255 : i;
}

// Pad spread: the position scaled to the table and held at its ends.
void LinearPadSpan(const GradientTable& table, Color* span, double t0, double step, unsigned len) {
    unsigned i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in single floats, each group started afresh from
    // doubles (see RadialSpan).
    const __m128 offsets = _mm_mul_ps(_mm_setr_ps(0, 1, 2, 3), _mm_set1_ps(float(step * 255)));
    alignas(16) int32_t indices[4];
    for (; i + 4 <= len; i += 4) {
        const __m128 place = _mm_add_ps(_mm_set1_ps(float((t0 + step * i) * 255 + 0.5)), offsets);
        const __m128 held = _mm_min_ps(_mm_max_ps(place, _mm_setzero_ps()), _mm_set1_ps(255));
        _mm_store_si128(reinterpret_cast<__m128i*>(indices), _mm_cvttps_epi32(held));
        for (int k = 0; k < 4; ++k) {
            span[i + k] = table[indices[k]];
        }
    }
#endif
    for (; i < len; ++i) {
        const double place = (t0 + step * i) * 255 + 0.5;
        span[i] = table[place < 0 ? 0 : place > 255 ? 255 : int(place)];
    }
}

// Along a row a linear gradient's position grows by the same step at every
// pixel, so the table index is counted in 16.16 fixed point. Each spread has
// its own loop: the choice is made once a span, not once a pixel.
void LinearSpan(const Paint& paint, Color* span, double t0, double step, unsigned len) {
    const GradientTable& table = *paint.table;
    constexpr double kOne = 65536.0 * 255;
    // Far outside the gradient stepping would drift; there each position is
    // worked out on its own.
    constexpr double kFar = 1e4;
    if (std::fabs(t0) > kFar || std::fabs(t0 + step * len) > kFar) {
        for (unsigned i = 0; i < len; ++i) {
            span[i] = table[TableIndex(t0 + step * i, paint.spread)];
        }
        return;
    }
    int64_t fixed = int64_t(std::floor(t0 * kOne)), fixedStep = int64_t(std::floor(step * kOne));
    const int64_t end = int64_t(255) << 16;
    switch (paint.spread) {
    case Gradient::Spread::Pad:
        LinearPadSpan(table, span, t0, step, len);
        return;
    case Gradient::Spread::Repeat:
        for (unsigned i = 0; i < len; ++i, fixed += fixedStep) {
            int64_t f = fixed % end;
            f = f < 0 ? f + end : f;
            span[i] = table[(f + 32768) >> 16];
        }
        return;
    case Gradient::Spread::Reflect:
        for (unsigned i = 0; i < len; ++i, fixed += fixedStep) {
            int64_t f = fixed % (2 * end);
            f = f < 0 ? f + 2 * end : f;
            f = f > end ? 2 * end - f : f;
            span[i] = table[(f + 32768) >> 16];
        }
        return;
    }
}

// The distance from the centre, which only pad spread can use squared:
// past the circle every pixel takes the outer colour.
void RadialSpan(const Paint& paint, Color* span, double gx, double gy, double dx, double dy, unsigned len) {
    const GradientTable& table = *paint.table;
    if (paint.spread != Gradient::Spread::Pad) {
        for (unsigned i = 0; i < len; ++i) {
            span[i] = table[TableIndex(RadialPosition(gx + dx * i, gy + dy * i), paint.spread)];
        }
        return;
    }
    unsigned i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in single floats: the table has 256 entries, far
    // coarser than their precision. Each group starts afresh from doubles so
    // that no error adds up along the row.
    const __m128 offsets = _mm_setr_ps(0, 1, 2, 3);
    const __m128 stepX = _mm_set1_ps(float(dx)), stepY = _mm_set1_ps(float(dy));
    alignas(16) int32_t indices[4];
    for (; i + 4 <= len; i += 4) {
        const __m128 x = _mm_add_ps(_mm_set1_ps(float(gx + dx * i)), _mm_mul_ps(offsets, stepX));
        const __m128 y = _mm_add_ps(_mm_set1_ps(float(gy + dy * i)), _mm_mul_ps(offsets, stepY));
        const __m128 distance = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)));
        // Past the circle, and for positions that are no number, the last colour.
        const __m128 place = _mm_min_ps(_mm_add_ps(_mm_mul_ps(distance, _mm_set1_ps(255)), _mm_set1_ps(0.5f)),
                                        _mm_set1_ps(255));
        _mm_store_si128(reinterpret_cast<__m128i*>(indices), _mm_cvttps_epi32(place));
        for (int k = 0; k < 4; ++k) {
            span[i + k] = table[indices[k]];
        }
    }
#endif
    for (; i < len; ++i) {
        double x = gx + dx * i, y = gy + dy * i;
        double rr = x * x + y * y;
        span[i] = !(rr < 1) ? table[255] : table[int(std::sqrt(rr) * 255 + 0.5)];
    }
}

}  // namespace

void PaintGradientSpan(const Paint& paint, Color* span, int x, int y, unsigned len) {
    const Matrix& m = paint.fromSurface;
    double px = x + 0.5, py = y + 0.5;
    double gx0 = m.a * px + m.c * py + m.tx, gy0 = m.b * px + m.d * py + m.ty;
    switch (paint.gradientType) {
    case FillStyle::Type::LinearGradient:
        LinearSpan(paint, span, LinearPosition(gx0, gy0), m.a / 2, len);
        return;
    case FillStyle::Type::FocalGradient:
        for (unsigned i = 0; i < len; ++i) {
            span[i] = (*paint.table)[TableIndex(FocalPosition(gx0 + m.a * i, gy0 + m.b * i, paint.focalPoint),
                                                paint.spread)];
        }
        return;
    default:
        RadialSpan(paint, span, gx0, gy0, m.a, m.b, len);
        return;
    }
}

}  // namespace swf
