// Curves become straight pieces that stay within a tenth of a pixel of the
// curve, with the fewest pieces where the curve bends least.
#include "swf/render/path_flattener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace swf {
namespace {

struct Curve {
    PixelPoint p0, c, p1;

    PixelPoint At(double t) const {
        double u = 1 - t;
        return {u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y};
    }
};

double DistanceToPieces(PixelPoint p, const std::vector<PixelPoint>& points) {
    double best = HUGE_VAL;
    for (size_t i = 1; i < points.size(); ++i) {
        PixelPoint a = points[i - 1], b = points[i];
        double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
        double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

// The curve flattened at a pixel a twip.
std::vector<PixelPoint> Flatten(const Curve& curve) {
    ShapePath path;
    path.startX = int32_t(curve.p0.x), path.startY = int32_t(curve.p0.y);
    PathSegment segment;
    segment.curve = true;
    segment.controlX = int32_t(curve.c.x), segment.controlY = int32_t(curve.c.y);
    segment.x = int32_t(curve.p1.x), segment.y = int32_t(curve.p1.y);
    path.segments = {segment};
    std::vector<PixelPoint> points;
    FlattenPath(path, Matrix(), points);
    return points;
}

TEST(PathFlattener, PiecesFollowTheCurveClosely) {
    struct Case {
        std::string name;
        Curve curve;
        size_t mostPieces;  // as many as equal steps of t would need
    } cases[] = {
        {"gentle", {{0, 0}, {20, 3}, {40, 0}}, 4},
        {"a letter's bowl", {{0, 0}, {37, -31}, {79, -32}}, 9},
        {"sharp turn", {{0, 0}, {200, 0}, {0, 10}}, 32},
        {"large circle quarter", {{0, 1000}, {0, 0}, {1000, 0}}, 60},
        // The control point on the chord beyond its end: the curve runs out
        // past the end and comes back.
        {"doubling back", {{0, 0}, {100, 0}, {50, 0}}, 100},
        {"straight", {{0, 0}, {5, 5}, {10, 10}}, 1},
    };
    for (const Case& c : cases) {
        std::vector<PixelPoint> points = Flatten(c.curve);
        ASSERT_GE(points.size(), 2u) << c.name;
        EXPECT_EQ(points.front().x, c.curve.p0.x) << c.name;
        EXPECT_EQ(points.back().x, c.curve.p1.x) << c.name;
        EXPECT_EQ(points.back().y, c.curve.p1.y) << c.name;
        EXPECT_LE(points.size() - 1, c.mostPieces) << c.name;
        for (int i = 0; i <= 200; ++i) {
            EXPECT_LE(DistanceToPieces(c.curve.At(i / 200.0), points), 0.11) << c.name << " at t = " << i / 200.0;
        }
    }
}

}  // namespace
}  // namespace swf
