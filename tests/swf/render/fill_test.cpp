#include "swf/render/render_fixture.h"

#include "swf/render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace swf::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(Fill, SharedEdgeAcrossHalfAPixelMixesBothSidesWithNoBackground) {
    // Red on the left, blue on the right; the edge between them, stored once
    // with a style on each side, runs down the middle of pixel column 10.
    Shape shape;
    shape.fills = {SolidFill(kRed), SolidFill(kBlue)};
    ShapePath shared = Polyline({{210, 0}, {210, 200}}, 0);
    shared.fill1 = 1;  // walking down, the right hand points left
    shared.fill0 = 2;
    ShapePath red = Polyline({{210, 200}, {0, 200}, {0, 0}, {210, 0}}, 0);
    red.fill1 = 1;
    ShapePath blue = Polyline({{210, 0}, {400, 0}, {400, 200}, {210, 200}}, 0);
    blue.fill1 = 2;
    shape.paths = {shared, red, blue};
    shape.bounds = BoundsOf(shape);

    DrawList list{kWhite, {ShapeCommand(shape)}};
    cPicture picture = Draw(list, 20, 10);
    Rgba edge = picture.At(10, 5);
    EXPECT_TRUE(Near(edge, {128, 0, 128, 255})) << ::testing::PrintToString(edge);
    EXPECT_EQ(picture.At(9, 5), kRed);
    EXPECT_EQ(picture.At(11, 5), kBlue);
}

TEST(Fill, EvenOddLeavesAHoleWhereNonZeroNeedsTheFillOnTheInnerPathsOuterSide) {
    struct Case {
        bool nonZero;
        bool fillOutsideInner;
        bool centreFilled;
    } cases[] = {
        {false, false, false},
        {false, true, false},
        {true, false, true},
        {true, true, false},
    };
    // Shapes of one fill style and of several are rasterised differently.
    for (bool secondStyle : {false, true}) {
        for (const Case& c : cases) {
            Shape shape;
            shape.nonZero = c.nonZero;
            shape.fills = {SolidFill(kRed), SolidFill(kBlue)};
            shape.paths = {Box(0, 0, 400, 400, 1),
                           c.fillOutsideInner ? Box(100, 100, 300, 300, 0, 1) : Box(100, 100, 300, 300, 1)};
            if (secondStyle) {
                shape.paths.push_back(Box(0, 380, 20, 400, 2));
            }
            shape.bounds = BoundsOf(shape);
            cPicture picture = Draw({kWhite, {ShapeCommand(shape)}}, 20, 20);
            EXPECT_EQ(picture.At(10, 10), c.centreFilled ? kRed : kWhite)
                << "non-zero " << c.nonZero << ", fill outside the inner path " << c.fillOutsideInner
                << ", second style " << secondStyle;
            EXPECT_EQ(picture.At(2, 2), kRed);
        }
    }
}

TEST(Fill, PathsAreNotClosedOneByOne) {
    // One square in four open sides, each its own path, some drawn backwards
    // with the fill on their left.
    Shape shape;
    shape.fills = {SolidFill(kRed)};
    ShapePath top = Polyline({{0, 0}, {200, 0}}, 0);
    top.fill1 = 1;
    ShapePath right = Polyline({{200, 0}, {200, 200}}, 0);
    right.fill1 = 1;
    ShapePath bottom = Polyline({{0, 200}, {200, 200}}, 0);
    bottom.fill0 = 1;
    ShapePath left = Polyline({{0, 0}, {0, 200}}, 0);
    left.fill0 = 1;
    shape.paths = {top, right, bottom, left};
    shape.bounds = BoundsOf(shape);
    for (bool nonZero : {false, true}) {
        shape.nonZero = nonZero;
        cPicture picture = Draw({kWhite, {ShapeCommand(shape)}}, 12, 12);
        EXPECT_EQ(picture.At(5, 5), kRed) << nonZero;
        EXPECT_EQ(picture.At(11, 5), kWhite) << nonZero;
        EXPECT_EQ(picture.At(5, 11), kWhite) << nonZero;
    }
}

TEST(Fill, ColourTransformActsOnStraightColourAndBlendsPremultiplied) {
    auto transform = [](int rMult, int gMult, int bMult, int aMult, int rAdd, int gAdd, int bAdd, int aAdd) {
        return ColorTransform{rMult, gMult, bMult, aMult, rAdd, gAdd, bAdd, aAdd};
    };
    struct Case {
        const char* what;
        Rgba fill, background;
        ColorTransform transform;
        Rgba expected;
    } cases[] = {
        {"identity", kRed, kWhite, ColorTransform(), kRed},
        {"half alpha over white", kRed, kWhite, transform(256, 256, 256, 128, 0, 0, 0, 0), {255, 128, 128, 255}},
        {"half alpha over black", kRed, kBlack, transform(256, 256, 256, 128, 0, 0, 0, 0), {128, 0, 0, 255}},
        {"colour added", kBlue, kBlack, transform(256, 256, 256, 256, 255, 0, 0, 0), {255, 0, 255, 255}},
        {"colour multiplied out", kRed, kBlack, transform(0, 256, 256, 256, 0, 0, 0, 0), kBlack},
        {"translucent fill made opaque", {255, 0, 0, 64}, kBlack, transform(256, 256, 256, 256, 0, 0, 0, 255), kRed},
        {"on a transparent background", kRed, {0, 0, 0, 0}, transform(256, 256, 256, 128, 0, 0, 0, 0),
         {128, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        Shape shape = SolidBox(0, 0, 200, 200, c.fill);
        cPicture picture = Draw({c.background, {ShapeCommand(shape, PixelMatrix(), c.transform)}}, 10, 10);
        EXPECT_TRUE(Near(picture.At(5, 5), c.expected)) << c.what << ": " << ::testing::PrintToString(picture.At(5, 5));
    }
}

TEST(Fill, CurvesAreFollowedClosely) {
    // A circle of radius 40 pixels from eight quadratic curves.
    const double r = 800, control = r / std::cos(kPi / 8);
    ShapePath circle;
    circle.fill1 = 1;
    circle.startX = int32_t(r);
    for (int i = 1; i <= 8; ++i) {
        PathSegment segment;
        segment.curve = true;
        segment.controlX = int32_t(std::lround(control * std::cos((i - 0.5) * kPi / 4)));
        segment.controlY = int32_t(std::lround(control * std::sin((i - 0.5) * kPi / 4)));
        segment.x = int32_t(std::lround(r * std::cos(i * kPi / 4)));
        segment.y = int32_t(std::lround(r * std::sin(i * kPi / 4)));
        circle.segments.push_back(segment);
    }
    Shape shape;
    shape.fills = {SolidFill(kRed)};
    shape.paths = {circle};
    shape.bounds = BoundsOf(shape);
    cPicture picture = Draw({kClear, {ShapeCommand(shape, PixelMatrix(1, 50, 50))}}, 100, 100);
    double area = 0;
    for (int y = 0; y < 100; ++y) {
        area += picture.RowCoverage(y);
    }
    // Eight quadratics bulge 0.03% past the circle they approximate.
    EXPECT_NEAR(area, kPi * 40 * 40, 0.002 * kPi * 40 * 40);
    EXPECT_EQ(picture.At(50, 50), kRed);
    EXPECT_EQ(picture.At(50, 9).a, 0);
}

TEST(Fill, LaterShapesCoverEarlierOnes) {
    Shape under = SolidBox(0, 0, 200, 200, kRed);
    Shape over = SolidBox(100, 0, 200, 200, kBlue);
    cPicture picture = Draw({kWhite, {ShapeCommand(under), ShapeCommand(over)}}, 10, 10);
    EXPECT_EQ(picture.At(2, 5), kRed);
    EXPECT_EQ(picture.At(7, 5), kBlue);
}

TEST(Fill, ShapesBesideTheSurfaceDrawNothingAndThoseAcrossItsEdgeDrawTheirPart) {
    Shape shape = SolidBox(0, 0, 200, 200, kRed);
    struct Case {
        double dx, dy;
        bool drawn;
    } cases[] = {
        {-11, 0, false}, {10.5, 0, false}, {0, -11, false}, {0, 1e6, false}, {-9, -9, true}, {9, 9, true},
    };
    for (const Case& c : cases) {
        cPicture picture = Draw({kWhite, {ShapeCommand(shape, PixelMatrix(1, c.dx, c.dy))}}, 10, 10);
        EXPECT_EQ(!picture.AllEqual(kWhite), c.drawn) << c.dx << ", " << c.dy;
    }
}

TEST(Fill, ShapeWithoutBoundsIsStillDrawn) {
    Shape shape = SolidBox(0, 0, 200, 200, kRed);
    shape.bounds = Rect();
    shape.paths = {Box(20, 20, 200, 200, 1)};
    cPicture picture = Draw({kWhite, {ShapeCommand(shape)}}, 10, 10);
    EXPECT_EQ(picture.At(5, 5), kRed);
}

TEST(Fill, DrawsOnlyInsideEachRowOfAWiderSurface) {
    // A surface whose rows are longer than its width (a padded bitmap).
    const int width = 4, height = 3, stride = 32;
    std::vector<uint8_t> pixels(size_t(stride) * height, 0xAB);
    Shape shape = SolidBox(-1000, -1000, 1000, 1000, kRed);
    cRenderer renderer;
    renderer.Render({kBlue, {ShapeCommand(shape)}}, {pixels.data(), width, height, stride});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < stride; ++x) {
            uint8_t expected = x >= width * 4 ? 0xAB : (x % 4 == 2 || x % 4 == 3) ? 255 : 0;
            ASSERT_EQ(pixels[y * stride + x], expected) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace swf::test
