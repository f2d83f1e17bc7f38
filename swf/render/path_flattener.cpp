#include "swf/render/path_flattener.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

// Far enough that nothing beyond it can show, near enough that the
// rasteriser's 24.8 fixed point holds it.
constexpr double kFarAway = 4.0e6;
// Largest distance between a curve and its straight pieces, in pixels.
constexpr double kTolerance = 0.1;
constexpr int kMaxPiecesPerCurve = 100;

double Clamp(double v) { return std::clamp(v, -kFarAway, kFarAway); }

PixelPoint Map(const Matrix& m, double x, double y) {
    return {Clamp(m.a * x + m.c * y + m.tx), Clamp(m.b * x + m.d * y + m.ty)};
}

PixelPoint At(PixelPoint p0, PixelPoint c, PixelPoint p1, double t) {
    double u = 1 - t;
    return {u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y};
}

// A quadratic strays from its chord by at most |p0 - 2c + p1| / 4, and n
// equal steps of t cut that by n². Used for curves too flat to be seen as a
// piece of a parabola.
void AppendInEqualSteps(PixelPoint p0, PixelPoint c, PixelPoint p1, std::vector<PixelPoint>& points) {
    double dx = p0.x - 2 * c.x + p1.x, dy = p0.y - 2 * c.y + p1.y;
    double deviation = std::sqrt(dx * dx + dy * dy) / 4;
    double pieces = std::ceil(std::sqrt(deviation / kTolerance));
    int n = pieces >= kMaxPiecesPerCurve ? kMaxPiecesPerCurve : std::max(1, int(pieces));
    for (int i = 1; i < n; ++i) {
        points.push_back(At(p0, c, p1, double(i) / n));
    }
    points.push_back(p1);
}

// Close approximations of the integral of (1 + 4x²)^-1/4, which measures
// how many pieces a stretch of the parabola y = x² needs, and its inverse.
double ParabolaPieces(double x) { return x / (0.33 + std::sqrt(std::sqrt(0.20151121 + 0.25 * x * x))); }
double ParabolaPiecesInverse(double v) { return v * (0.61 + std::sqrt(0.1521 + 0.25 * v * v)); }

// Every quadratic is a stretch of a parabola. Cutting that stretch where the
// measure above grows by equal amounts gives pieces that each stray from the
// curve alike: fewer pieces than equal steps of t for the same tolerance,
// closer together where the curve bends most.
void AppendCurve(PixelPoint p0, PixelPoint c, PixelPoint p1, std::vector<PixelPoint>& points) {
    const double ddx = 2 * c.x - p0.x - p1.x, ddy = 2 * c.y - p0.y - p1.y;
    const double bend = ddx * ddx + ddy * ddy;
    const double cross = (p1.x - p0.x) * ddy - (p1.y - p0.y) * ddx;
    if (!(std::abs(cross) > 1e-6 * bend) || !(bend > 1e-12)) {
        AppendInEqualSteps(p0, c, p1, points);
        return;
    }
    // The ends' places along the parabola's axis, and its size.
    const double x0 = ((c.x - p0.x) * ddx + (c.y - p0.y) * ddy) / cross;
    const double x2 = ((p1.x - c.x) * ddx + (p1.y - c.y) * ddy) / cross;
    const double scale = cross * cross / (bend * std::sqrt(bend));
    const double a0 = ParabolaPieces(x0), a2 = ParabolaPieces(x2);
    const double count = 0.5 * std::abs(a2 - a0) * std::sqrt(scale / kTolerance);
    if (!std::isfinite(count)) {
        AppendInEqualSteps(p0, c, p1, points);
        return;
    }
    const int n = count >= kMaxPiecesPerCurve ? kMaxPiecesPerCurve : std::max(1, int(std::ceil(count)));
    const double u0 = ParabolaPiecesInverse(a0), u2 = ParabolaPiecesInverse(a2);
    for (int i = 1; i < n; ++i) {
        const double u = ParabolaPiecesInverse(a0 + (a2 - a0) * i / n);
        points.push_back(At(p0, c, p1, (u - u0) / (u2 - u0)));
    }
    points.push_back(p1);
}

}  // namespace

void FlattenPath(const ShapePath& path, const Matrix& toPixels, std::vector<PixelPoint>& points) {
    points.clear();
    points.push_back(Map(toPixels, path.startX, path.startY));
    for (const PathSegment& segment : path.segments) {
        PixelPoint end = Map(toPixels, segment.x, segment.y);
        if (segment.curve) {
            AppendCurve(points.back(), Map(toPixels, segment.controlX, segment.controlY), end, points);
        } else {
            points.push_back(end);
        }
    }
}

}  // namespace swf
