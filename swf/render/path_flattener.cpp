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

// A quadratic strays from its chord by at most |p0 - 2c + p1| / 4, and n
// pieces cut that by n².
int PiecesFor(PixelPoint p0, PixelPoint c, PixelPoint p1) {
    double dx = p0.x - 2 * c.x + p1.x, dy = p0.y - 2 * c.y + p1.y;
    double deviation = std::sqrt(dx * dx + dy * dy) / 4;
    double pieces = std::ceil(std::sqrt(deviation / kTolerance));
    return pieces >= kMaxPiecesPerCurve ? kMaxPiecesPerCurve : std::max(1, int(pieces));
}

void AppendCurve(PixelPoint p0, PixelPoint c, PixelPoint p1, std::vector<PixelPoint>& points) {
    int n = PiecesFor(p0, c, p1);
    for (int i = 1; i < n; ++i) {
        double t = double(i) / n, u = 1 - t;
        points.push_back({u * u * p0.x + 2 * u * t * c.x + t * t * p1.x,
                          u * u * p0.y + 2 * u * t * c.y + t * t * p1.y});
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
