// Gradient pixels: each pixel's centre is mapped into the gradient's unit
// square, where a linear gradient runs from x = -1 to 1 and a radial one
// from the focal point (the centre unless focal) out to the unit circle.

#include "swf/render/paint.h"

#include <cmath>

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

}  // namespace

void PaintGradientSpan(const Paint& paint, Color* span, int x, int y, unsigned len) {
    const Matrix& m = paint.fromSurface;
    double px = x + 0.5, py = y + 0.5;
    double gx0 = m.a * px + m.c * py + m.tx, gy0 = m.b * px + m.d * py + m.ty;
    for (unsigned i = 0; i < len; ++i) {
        double gx = gx0 + m.a * i, gy = gy0 + m.b * i;
        double t;
        switch (paint.gradientType) {
        case FillStyle::Type::LinearGradient:
            t = LinearPosition(gx, gy);
            break;
        case FillStyle::Type::FocalGradient:
            t = FocalPosition(gx, gy, paint.focalPoint);
            break;
        default:
            t = RadialPosition(gx, gy);
            break;
        }
        span[i] = paint.table[TableIndex(t, paint.spread)];
    }
}

}  // namespace swf
