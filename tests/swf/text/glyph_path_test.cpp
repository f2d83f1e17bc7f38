// Glyph outlines from font-engine contours: which side gets the fill, cubic
// pieces as quadratics, closing, bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "swf/text/glyph_path.h"

namespace {

using swf::cGlyphPath;
using swf::Shape;

TEST(GlyphPath, FillGoesInsideWhicheverWayTheOuterContourTurns) {
    struct Case {
        const char* name;
        bool clockwiseOnScreen;
    };
    for (const Case& c : {Case{"clockwise", true}, Case{"counter-clockwise", false}}) {
        cGlyphPath path;
        // An outer square and a hole turning the other way.
        const double outer[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        const double hole[4][2] = {{25, 25}, {25, 75}, {75, 75}, {75, 25}};
        for (auto* contour : {outer, hole}) {
            const bool reverse = !c.clockwiseOnScreen;
            for (int i = 0; i < 4; ++i) {
                const auto& p = contour[reverse ? (4 - i) % 4 : i];
                i == 0 ? path.MoveTo(p[0], p[1]) : path.LineTo(p[0], p[1]);
            }
        }
        const Shape shape = path.Finish();
        ASSERT_EQ(shape.paths.size(), 2u) << c.name;
        ASSERT_EQ(shape.fills.size(), 1u);
        // Clockwise on screen (y down) has its inside on the right: fill1.
        EXPECT_EQ(shape.paths[0].fill1, c.clockwiseOnScreen ? 1u : 0u) << c.name;
        EXPECT_EQ(shape.paths[0].fill0, c.clockwiseOnScreen ? 0u : 1u) << c.name;
        // The hole turns the other way, so the same fill stays on the ring's side.
        EXPECT_EQ(shape.paths[1].fill0, shape.paths[0].fill0) << c.name;
        // Each contour was closed by a fourth line back to its start.
        ASSERT_EQ(shape.paths[0].segments.size(), 4u);
        EXPECT_EQ(shape.paths[0].segments.back().x, shape.paths[0].startX);
        EXPECT_EQ(shape.paths[0].segments.back().y, shape.paths[0].startY);
        EXPECT_EQ(shape.bounds.xMin, 0);
        EXPECT_EQ(shape.bounds.xMax, 100);
        EXPECT_EQ(shape.bounds.yMax, 100);
    }
}

TEST(GlyphPath, CubicPiecesFollowTheCubic) {
    cGlyphPath path;
    path.MoveTo(0, 0);
    path.CubicTo(0, -2000, 4000, -2000, 4000, 0);
    path.Close();
    const Shape shape = path.Finish();
    ASSERT_EQ(shape.paths.size(), 1u);
    const auto& segments = shape.paths[0].segments;
    ASSERT_GE(segments.size(), 2u);
    // Every quadratic's middle lies on the cubic within one unit in 4000.
    double px = 0, py = 0;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        const auto& s = segments[i];
        ASSERT_TRUE(s.curve);
        const double qx = 0.25 * px + 0.5 * s.controlX + 0.25 * s.x, qy = 0.25 * py + 0.5 * s.controlY + 0.25 * s.y;
        // Closest cubic point to the quadratic's middle, by a fine search.
        double best = 1e9;
        for (int k = 0; k <= 4000; ++k) {
            const double t = k / 4000.0, u = 1 - t;
            const double cx = 3 * u * t * t * 4000 + t * t * t * 4000;
            const double cy = -3 * u * u * t * 2000 - 3 * u * t * t * 2000;
            best = std::min(best, std::hypot(cx - qx, cy - qy));
        }
        EXPECT_LT(best, 1.5) << "piece " << i;
        px = s.x;
        py = s.y;
    }
    EXPECT_EQ(segments[segments.size() - 2].x, 4000);
    EXPECT_EQ(segments[segments.size() - 2].y, 0);
    // The cubic rises to -1500; bounds hold it and the control points near it.
    EXPECT_LE(shape.bounds.yMin, -1500);
    EXPECT_GT(shape.bounds.yMin, -2000);
}

TEST(GlyphPath, EmptyContoursLeaveNoPath) {
    cGlyphPath path;
    path.MoveTo(10, 10);
    path.MoveTo(20, 20);
    const Shape shape = path.Finish();
    EXPECT_TRUE(shape.paths.empty());
    // A space: an empty outline is still a glyph with its one fill style.
    EXPECT_EQ(shape.fills.size(), 1u);
}

}  // namespace
