/*
 * Tests how shapes' lines are stroked: each test builds a Shape in twips with one or more line
 * styles and paths, renders it through Draw onto a small picture, and measures pixel colours or
 * summed coverage. Default placement maps 20 twips to a pixel (400 to 1200 twips is x 20 to 60),
 * and tests that pass a Matrix divide by 20 to keep that mapping. Together they cover width under
 * scaling, caps, joins, translucent overlaps, lines over fills, gradient line fills and
 * zero-length lines.
 */
#include "swf/render/render_fixture.h"

#include <gtest/gtest.h>

namespace swf::test {
namespace {

// Builds a LineStyle with only width and colour set; every other field keeps LineStyle's default.
LineStyle Line(uint16_t width, Rgba colour = kRed) {
    LineStyle line;
    line.width = width;
    line.color = colour;
    return line;
}

// Wraps one line style and one polyline into a shape and sets its bounds from the finished paths,
// so the points must already be in place.
Shape Stroked(LineStyle line, std::vector<std::pair<int32_t, int32_t>> points) {
    Shape shape;
    shape.lines = {line};
    shape.paths = {Polyline(std::move(points), 1)};
    shape.bounds = BoundsOf(shape);
    return shape;
}

// How much red covers a pixel drawn over white: 0 none, 255 all.
int Redness(const cPicture& picture, int x, int y) { return 255 - picture.At(x, y).g; }

// The expected width is the line's twips over 20, times the scale across the line, but never below
// 1: 40 twips gives 2 pixels, 4 at sy 2, 8 at sy 4, while 0.25 gives 0.5 and is raised to 1.
// Scaling along the line (sx 4) leaves it at 2, and noHScale/noVScale keep it at 2 under a scale
// of 2.
TEST(Stroke, WidthFollowsTheMatrixInEachDirectionButNeverDropsBelowOnePixel) {
    struct Case {
        const char* what;
        double sx, sy;
        uint16_t width;
        bool unscaled;
        double pixels;
    } cases[] = {
        {"hairline", 1, 1, 0, false, 1},
        {"hairline magnified", 8, 8, 0, false, 1},
        {"two pixels", 1, 1, 40, false, 2},
        {"two pixels magnified twice", 2, 2, 40, false, 4},
        {"two pixels shrunk four times", 0.25, 0.25, 40, false, 1},
        {"a quarter pixel", 1, 1, 5, false, 1},
        {"stretched along the line only", 4, 1, 40, false, 2},
        {"stretched across the line", 1, 4, 40, false, 8},
        {"squashed across the line", 1, 0.25, 40, false, 1},
        {"stretched, hairline", 1, 4, 0, false, 1},
        {"not scaled", 2, 2, 40, true, 2},
    };
    for (const Case& c : cases) {
        LineStyle line = Line(c.width);
        line.noHScale = line.noVScale = c.unscaled;
        // A line along pixel row 10 (centre at 10.5 before scaling).
        Shape shape = Stroked(line, {{100, 210}, {700, 210}});
        Matrix matrix{c.sx / 20, 0, 0, c.sy / 20, 0, 0};
        cPicture picture = Draw({kClear, {ShapeCommand(shape, matrix)}}, 300, 100);
        // The line's midpoint, x 400 twips, is mapped by the same sx/20 so the probed column
        // crosses the line at any scale: sx 8 gives column 160 in the 300-wide picture.
        int middle = int(400 * c.sx / 20);
        EXPECT_NEAR(picture.ColumnCoverage(middle), c.pixels, 0.03) << c.what;
    }
}

TEST(Stroke, StretchedShapesLinesStretchWithThem) {
    // A 2-pixel closed square stroke, drawn four times as wide as high: its
    // upright sides become 8 pixels thick, its flat ones stay 2.
    Shape shape;
    shape.lines = {Line(40)};
    shape.paths = {Box(100, 200, 300, 600, 0, 0, 1)};
    shape.bounds = BoundsOf(shape);
    // The 40-twip line is 2 pixels before scaling; x times 4 makes the upright sides 8 each and y
    // times 1 leaves the flat ones at 2, hence 16 across a row and 4 down a column.
    cPicture picture = Draw({kClear, {ShapeCommand(shape, Matrix{4.0 / 20, 0, 0, 1.0 / 20, 0, 0})}}, 80, 40);
    EXPECT_NEAR(picture.RowCoverage(20), 16, 0.1);     // both upright sides
    EXPECT_NEAR(picture.ColumnCoverage(40), 4, 0.1);   // both flat sides
    EXPECT_EQ(picture.At(40, 20).a, 0);                // inside stays empty
}

TEST(Stroke, HairlineOnAPixelBorderSharesItsCoverage) {
    // y 200 twips is the border between rows 9 and 10, so a 1-pixel hairline centred there should
    // put about half its coverage in each.
    Shape shape = Stroked(Line(0), {{100, 200}, {700, 200}});
    cPicture picture = Draw({kClear, {ShapeCommand(shape)}}, 40, 20);
    EXPECT_NEAR(picture.At(20, 9).a + picture.At(20, 10).a, 255, 2);
    EXPECT_NEAR(picture.At(20, 9).a, 128, 2);
}

TEST(Stroke, CapsEndOpenLines) {
    // An 8-pixel line from x = 20 to 60 along y = 15.5; probes 2.5 pixels
    // before its start, on its axis and off it beside the corner.
    struct Case {
        LineStyle::Cap cap;
        int onAxis, nearCorner;  // redness
    } cases[] = {
        {LineStyle::Cap::None, 0, 0},
        {LineStyle::Cap::Square, 255, 255},
        {LineStyle::Cap::Round, 255, 25},  // at most
    };
    for (const Case& c : cases) {
        LineStyle line = Line(160);
        line.startCap = line.endCap = c.cap;
        Shape shape = Stroked(line, {{400, 310}, {1200, 310}});
        cPicture picture = Draw({kWhite, {ShapeCommand(shape)}}, 80, 30);
        EXPECT_EQ(Redness(picture, 17, 15), c.onAxis) << int(c.cap);
        if (c.cap == LineStyle::Cap::Round) {
            EXPECT_LE(Redness(picture, 16, 12), c.nearCorner);
        } else {
            EXPECT_EQ(Redness(picture, 16, 12), c.nearCorner) << int(c.cap);
        }
        // Mid-line pixel 40 is covered whatever the cap, which shows that each case drew a line at
        // all.
        EXPECT_EQ(Redness(picture, 40, 15), 255);
    }
}

// The probes follow from a half-width of 4 around the corner at (60, 40). Pixel (63, 36), centre
// (63.5, 36.5), lies near the miter tip: a 90-degree miter is sqrt 2 ≈ 1.41 half-widths long,
// within limit 3 but beyond limit 1. The bevel runs from (60, 36) to (64, 40), and (61.5, 38.5)
// lies on the corner's side of it. (61.5, 37.5) is about 2.9 from (60, 40), inside the round
// join's radius 4, while (63.5, 36.5) is about 4.95 away.
TEST(Stroke, JoinsShapeTheOuterCorner) {
    // An 8-pixel line right along y = 40 then down along x = 60: the outer
    // corner is at (64, 36).
    struct Case {
        const char* what;
        LineStyle::Join join;
        double miterLimit;
        int x, y;
        bool covered;
    } cases[] = {
        {"miter reaches the corner", LineStyle::Join::Miter, 3, 63, 36, true},
        {"miter cut short by its limit", LineStyle::Join::Miter, 1, 63, 36, false},
        {"cut miter still fills its base", LineStyle::Join::Miter, 1, 61, 38, true},
        {"bevel leaves the corner", LineStyle::Join::Bevel, 3, 63, 36, false},
        {"bevel fills inside its cut", LineStyle::Join::Bevel, 3, 61, 38, true},
        {"round leaves the corner", LineStyle::Join::Round, 3, 63, 36, false},
        {"round fills within its radius", LineStyle::Join::Round, 3, 61, 37, true},
    };
    for (const Case& c : cases) {
        LineStyle line = Line(160);
        line.join = c.join;
        line.miterLimit = c.miterLimit;
        line.startCap = line.endCap = LineStyle::Cap::None;
        Shape shape = Stroked(line, {{400, 800}, {1200, 800}, {1200, 1600}});
        cPicture picture = Draw({kWhite, {ShapeCommand(shape)}}, 100, 100);
        int redness = Redness(picture, c.x, c.y);
        // The 250 and 5 limits leave room for antialiasing at the probe pixels.
        EXPECT_TRUE(c.covered ? redness >= 250 : redness <= 5) << c.what << ": " << redness;
    }
}

TEST(Stroke, TranslucentStrokeIsPaintedOnceWhereItsPiecesOverlap) {
    Shape shape;
    // Alpha 128 red over white gives red 128 + 127 = 255 and green 0 + 127 = 127, the expected
    // edge colour; painting the same pixel twice would darken green further.
    shape.lines = {Line(80, {255, 0, 0, 128})};
    shape.paths = {Box(200, 200, 600, 600, 0, 0, 1)};
    shape.bounds = BoundsOf(shape);
    cPicture picture = Draw({kWhite, {ShapeCommand(shape)}}, 40, 40);
    Rgba edge = picture.At(20, 9);
    EXPECT_TRUE(Near(edge, {255, 127, 127, 255})) << ::testing::PrintToString(edge);
    // The box is 10 to 30 pixels with a 4-pixel line, so (9, 9) and (30, 30) fall where two sides
    // meet and must match a pixel covered by one side only.
    EXPECT_EQ(picture.At(9, 9), edge);
    EXPECT_EQ(picture.At(30, 30), edge);
    EXPECT_EQ(picture.At(20, 20), kWhite);
}

// y 410 twips is row 20.5, and the 2-pixel line covers rows 19.5 to 21.5 in full; (30, 20) is a
// reference pixel on the horizontal line away from the crossing.
TEST(Stroke, TranslucentLinesOfOneStyleArePaintedOnceWhereTheyCross) {
    // A horizontal line along y = 20 crosses a vertical one at (20, 20):
    // open and closed lines, running either way round.
    const Rgba half{255, 0, 0, 128};
    struct Case {
        const char* what;
        std::vector<ShapePath> paths;
    } cases[] = {
        {"one open line crossing itself", {Polyline({{400, 100}, {400, 700}, {700, 700}, {700, 410}, {100, 410}}, 1)}},
        {"an open line across a closed one",
         {Box(100, 100, 400, 700, 0, 0, 1), Polyline({{100, 410}, {700, 410}}, 1)}},
        {"an open line across a closed one drawn the other way",
         {Polyline({{100, 100}, {100, 700}, {400, 700}, {400, 100}, {100, 100}}, 1),
          Polyline({{700, 410}, {100, 410}}, 1)}},
    };
    for (const Case& c : cases) {
        Shape shape;
        shape.lines = {Line(40, half)};
        shape.paths = c.paths;
        shape.bounds = BoundsOf(shape);
        cPicture picture = Draw({kWhite, {ShapeCommand(shape)}}, 40, 40);
        EXPECT_TRUE(Near(picture.At(20, 20), {255, 127, 127, 255}))
            << c.what << ": " << ::testing::PrintToString(picture.At(20, 20));
        EXPECT_EQ(picture.At(20, 20), picture.At(30, 20)) << c.what;
    }
}

// The box edge at 200 twips is pixel 10 and the 4-pixel line covers it in full, so blue there
// shows the line painted over the red fill, which still shows at the centre.
TEST(Stroke, LinesAreDrawnOverTheShapesFills) {
    Shape shape;
    shape.fills = {SolidFill(kRed)};
    shape.lines = {Line(80, kBlue)};
    shape.paths = {Box(200, 200, 600, 600, 1, 0, 1)};
    shape.bounds = BoundsOf(shape);
    cPicture picture = Draw({kWhite, {ShapeCommand(shape)}}, 40, 40);
    EXPECT_EQ(picture.At(10, 20), kBlue);
    EXPECT_EQ(picture.At(20, 20), kRed);
}

TEST(Stroke, LineStyleMayBeFilledWithAGradient) {
    LineStyle line = Line(160);
    line.hasFill = true;
    line.fill.type = FillStyle::Type::LinearGradient;
    // The gradient runs from x = 10 to 70 pixels.
    line.fill.gradient.matrix = {600.0 / 16384, 0, 0, 600.0 / 16384, 800, 0};
    line.fill.gradient.stops = {{0, kRed}, {255, kBlue}};
    Shape shape = Stroked(line, {{0, 200}, {1600, 200}});
    cPicture picture = Draw({kWhite, {ShapeCommand(shape)}}, 80, 20);
    // Pixels 1 and 78 lie outside the 10-to-70 ramp, so they must get the end stops' colours
    // exactly.
    EXPECT_EQ(picture.At(1, 10), kRed);
    EXPECT_EQ(picture.At(78, 10), kBlue);
}

TEST(Stroke, LineOfNoLengthWithRoundCapsIsADot) {
    // Line(160) sets no caps, so the dot comes from LineStyle's default cap; its expected 8-pixel
    // width is the 160-twip line width.
    Shape shape = Stroked(Line(160), {{400, 400}, {400, 400}});
    cPicture picture = Draw({kClear, {ShapeCommand(shape)}}, 40, 40);
    EXPECT_EQ(picture.At(20, 20), kRed);
    EXPECT_NEAR(picture.RowCoverage(20), 8, 0.2);
}

}  // namespace
}  // namespace swf::test
