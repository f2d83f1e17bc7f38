// What scripts draw becomes one shape: fills close themselves (and the
// closing edge is stroked), lines keep apart from fills, and the box holds
// curves and line widths.
#include "swf/movie/drawing.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

FillStyle Solid(uint8_t r) {
    FillStyle fill;
    fill.color = {r, 0, 0, 255};
    return fill;
}

LineStyle Line(uint16_t width) {
    LineStyle line;
    line.width = width;
    return line;
}

// The end point of the path's last segment.
std::pair<int32_t, int32_t> End(const ShapePath& path) { return {path.segments.back().x, path.segments.back().y}; }

TEST(Drawing, EndFillClosesTheOutlineAndStrokesTheClosingEdge) {
    cDrawing drawing;
    drawing.BeginFill(Solid(255));
    drawing.SetLineStyle(Line(20));
    drawing.MoveTo(100, 100);
    drawing.LineTo(300, 100);
    drawing.LineTo(300, 300);
    drawing.EndFill();
    const Shape& shape = drawing.AsShape();
    ASSERT_EQ(shape.paths.size(), 2u);
    const ShapePath& fill = shape.paths[0];
    const ShapePath& line = shape.paths[1];
    EXPECT_EQ(fill.fill1, 1u);
    EXPECT_EQ(fill.line, 0u);
    EXPECT_EQ(fill.segments.size(), 3u);
    EXPECT_EQ(End(fill), std::make_pair(100, 100));
    EXPECT_EQ(line.line, 1u);
    EXPECT_EQ(line.fill0 + line.fill1, 0u);
    EXPECT_EQ(End(line), std::make_pair(100, 100));
}

TEST(Drawing, AnOpenFillShowsClosedWithoutChangingWhatFollows) {
    cDrawing drawing;
    drawing.BeginFill(Solid(255));
    drawing.LineTo(200, 0);
    drawing.LineTo(200, 200);
    EXPECT_EQ(End(drawing.AsShape().paths[0]), std::make_pair(0, 0));
    drawing.LineTo(0, 200);  // the outline goes on from where the pen is
    const ShapePath& fill = drawing.AsShape().paths[0];
    ASSERT_EQ(fill.segments.size(), 4u);
    EXPECT_EQ(fill.segments[2].x, 0);
    EXPECT_EQ(fill.segments[2].y, 200);
}

TEST(Drawing, MovingThePenOrStartingAnotherFillClosesTheOutline) {
    cDrawing drawing;
    drawing.BeginFill(Solid(1));
    drawing.LineTo(100, 0);
    drawing.LineTo(100, 100);
    drawing.MoveTo(500, 500);
    drawing.LineTo(600, 500);
    drawing.LineTo(600, 600);
    drawing.BeginFill(Solid(2));
    drawing.LineTo(900, 900);
    drawing.LineTo(900, 0);
    drawing.EndFill();
    const Shape& shape = drawing.AsShape();
    ASSERT_EQ(shape.paths.size(), 3u);
    EXPECT_EQ(End(shape.paths[0]), std::make_pair(0, 0));
    EXPECT_EQ(End(shape.paths[1]), std::make_pair(500, 500));
    EXPECT_EQ(shape.paths[2].startX, 500);  // the second fill starts where the first was closed
    EXPECT_EQ(shape.paths[2].fill1, 2u);
    EXPECT_EQ(shape.fills.size(), 2u);  // two fills never share a style, even of one colour
}

TEST(Drawing, BoundsHoldCurvesAndHalfTheLineWidth) {
    cDrawing drawing;
    drawing.SetLineStyle(Line(40));
    drawing.MoveTo(0, 0);
    drawing.CurveTo(100, 200, 200, 0);  // turns at y = 100
    const Rect& box = drawing.Bounds();
    EXPECT_EQ(box.xMin, -20);
    EXPECT_EQ(box.xMax, 220);
    EXPECT_EQ(box.yMin, -20);
    EXPECT_EQ(box.yMax, 120);
}

TEST(Drawing, ClearForgetsEdgesAndStyles) {
    cDrawing drawing;
    drawing.SetLineStyle(Line(20));
    drawing.BeginFill(Solid(9));
    drawing.LineTo(100, 100);
    drawing.Clear();
    EXPECT_TRUE(drawing.Empty());
    drawing.LineTo(50, 50);  // no line style and no fill any more
    EXPECT_TRUE(drawing.Empty());
    EXPECT_EQ(drawing.CurrentLine(), nullptr);
}

TEST(Drawing, StopsTakingEdgesPastItsLimit) {
    cDrawing drawing;
    drawing.SetLineStyle(Line(20));
    for (size_t i = 0; i < cDrawing::kMaxSegments + 10; ++i) drawing.LineTo(int32_t(i % 2), 0);
    EXPECT_EQ(drawing.AsShape().paths[0].segments.size(), cDrawing::kMaxSegments);
}

}  // namespace
}  // namespace swf
