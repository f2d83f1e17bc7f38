// Drawing without anti-aliasing (the movie's low quality): every pixel is
// either what was under it or wholly the shape's colour, whichever way the
// pixel was reached: a one-style fill, a shape of several fills, a stroke,
// a gradient, or the edge of a mask.
#include "swf/render/render_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace swf::test {
namespace {

using Kind = DrawCommand::Kind;

// Edges a quarter and three quarters of the way across pixels.
Shape QuarterBox(Rgba colour) { return SolidBox(25, 25, 315, 175, colour); }

Shape TwoFills() {
    Shape shape = QuarterBox(kRed);
    shape.fills.push_back(SolidFill(kBlue));
    ShapePath right = Box(165, 25, 315, 175, 2, 1);
    shape.paths.push_back(right);
    return shape;
}

Shape Stroked() {
    Shape shape;
    LineStyle line;
    line.width = 30;
    line.color = kRed;
    shape.lines = {line};
    shape.paths = {Polyline({{25, 35}, {315, 165}}, 1)};
    shape.bounds = BoundsOf(shape);
    return shape;
}

Shape Gradient() {
    Shape shape = QuarterBox(kRed);
    shape.fills[0].type = FillStyle::Type::LinearGradient;
    shape.fills[0].gradient.matrix = {0.01, 0, 0, 0.01, 170, 100};
    shape.fills[0].gradient.stops = {{0, kRed}, {255, kBlue}};
    return shape;
}

// Whether the pixel is the background or one of the shape's own colours at
// full strength (red, blue, or for gradients anything without white in it).
bool Hard(Rgba pixel) { return pixel == kWhite || pixel.g == 0; }

TEST(Aliasing, EdgesAreAllOrNothing) {
    Shape quarterBox = QuarterBox(kRed), twoFills = TwoFills(), stroked = Stroked(), gradient = Gradient();
    Shape whole = SolidBox(0, 0, 400, 200, kRed);
    struct Case {
        std::string name;
        std::vector<DrawCommand> commands;
    } cases[] = {
        {"one fill", {ShapeCommand(quarterBox)}},
        {"two fills", {ShapeCommand(twoFills)}},
        {"stroke", {ShapeCommand(stroked)}},
        {"gradient", {ShapeCommand(gradient)}},
        {"mask", {MaskCommand(Kind::BeginMask), ShapeCommand(quarterBox), MaskCommand(Kind::EndMask),
                  ShapeCommand(whole), MaskCommand(Kind::PopMask)}},
    };
    for (const Case& c : cases) {
        DrawList list{kWhite, c.commands};
        cPicture smooth = Draw(list, 20, 10);
        list.antiAliased = false;
        cPicture hard = Draw(list, 20, 10);
        int softPixels = 0, shapePixels = 0;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x) {
                softPixels += !Hard(smooth.At(x, y));
                shapePixels += hard.At(x, y) != kWhite;
                EXPECT_TRUE(Hard(hard.At(x, y))) << c.name << " at " << x << "," << y << " " << ::testing::PrintToString(hard.At(x, y));
            }
        }
        EXPECT_GT(softPixels, 0) << c.name << ": the case has no edge to harden";
        EXPECT_GT(shapePixels, 0) << c.name;
    }
}

// A pixel is drawn when the shape covers its centre; a centre exactly on an
// edge counts as covered on the shape's left and top edges only.
TEST(Aliasing, PixelsWhoseCentreIsCoveredAreDrawn) {
    struct Case {
        int32_t x0, x1;  // twips
        int first, last;  // red pixels
    } cases[] = {
        {15, 255, 1, 12},  // three quarters into pixels 0 and 12
        {10, 250, 0, 11},  // through the centres of pixels 0 and 12
    };
    for (const Case& c : cases) {
        Shape box = SolidBox(c.x0, 10, c.x1, 190, kRed);
        DrawList list{kWhite, {ShapeCommand(box)}};
        list.antiAliased = false;
        cPicture picture = Draw(list, 20, 10);
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(picture.At(x, 5), x >= c.first && x <= c.last ? kRed : kWhite) << c.x0 << " at " << x;
        }
        EXPECT_EQ(picture.At(5, 0), kRed) << c.x0;
        EXPECT_EQ(picture.At(5, 9), kWhite) << c.x0;
    }
}

// An edge a hair beside a pixel centre decides that pixel by the side the
// centre is on, as the outline's 1/256-pixel corners place it; only an
// exact tie goes by the left-edge rule.
TEST(Aliasing, EdgesAHairFromACentreGoByTheSideOfTheCentre) {
    struct Case {
        double shift;  // pixels, of a box whose edges pass the centres of pixels 0 and 12
        bool first, last;  // whether pixels 0 and 12 are drawn
    } cases[] = {
        {0.003, false, true},
        {0, true, false},
        {-0.003, true, false},
    };
    for (const Case& c : cases) {
        Shape box = SolidBox(10, 10, 250, 190, kRed);
        DrawList list{kWhite, {ShapeCommand(box, PixelMatrix(1, c.shift, 0))}, false};
        cPicture picture = Draw(list, 20, 10);
        EXPECT_EQ(picture.At(0, 5), c.first ? kRed : kWhite) << c.shift;
        EXPECT_EQ(picture.At(12, 5), c.last ? kRed : kWhite) << c.shift;
        EXPECT_EQ(picture.At(6, 5), kRed) << c.shift;
    }
}

// Where two hard strokes meet, a pixel outside both is not drawn however
// much of it the two cover together.
TEST(Aliasing, StrokesTakePixelsByTheirCentres) {
    // A one-pixel line down x = 2 px meeting one along y = 7.45 px: pixel
    // (2, 6) is half covered by the first and a twentieth by the second.
    Shape shape;
    LineStyle line;
    line.width = 20;
    line.color = kBlack;
    line.join = LineStyle::Join::Miter;
    shape.lines = {line};
    shape.paths = {Polyline({{40, 30}, {40, 149}, {160, 149}}, 1)};
    shape.bounds = BoundsOf(shape);
    cPicture picture = Draw({kWhite, {ShapeCommand(shape)}, false}, 10, 10);
    EXPECT_EQ(picture.At(2, 6), kWhite);
    EXPECT_EQ(picture.At(1, 6), kBlack);
    EXPECT_EQ(picture.At(4, 7), kBlack);
    EXPECT_EQ(picture.At(4, 6), kWhite);
}

// A hairline along a pixel border covers half of the pixels on each side:
// it is drawn one pixel thick, in the pixels above it.
TEST(Aliasing, HairlineOnAPixelBorderIsOnePixelThick) {
    Shape shape;
    shape.lines = {LineStyle()};
    shape.lines[0].color = kBlack;
    shape.paths = {Polyline({{20, 100}, {380, 100}}, 1)};
    shape.bounds = BoundsOf(shape);
    DrawList list{kWhite, {ShapeCommand(shape)}};
    list.antiAliased = false;
    cPicture picture = Draw(list, 20, 10);
    EXPECT_EQ(picture.At(10, 4), kBlack);
    EXPECT_EQ(picture.At(10, 5), kWhite);
}

TEST(HardEdgeTest, APixelIsTakenByItsCentreNotByTheAreaCovered) {
    // The shape's left edge bends back at (3.9, 2.5) pixels: it covers more
    // than half of pixel (3, 2) but not its centre.
    Shape shape;
    shape.fills.push_back(SolidFill(kRed));
    ShapePath outline = Polyline({{-22, 0}, {200, 0}, {200, 100}, {-22, 100}, {78, 50}, {-22, 0}}, 0);
    outline.fill1 = 1;
    shape.paths.push_back(outline);
    shape.bounds = BoundsOf(shape);
    cPicture picture = Draw({kWhite, {ShapeCommand(shape)}, false}, 10, 5);
    EXPECT_EQ(picture.At(3, 2), kWhite);
    EXPECT_EQ(picture.At(4, 2), kRed);
    EXPECT_EQ(picture.At(3, 1), kRed);  // there the edge lies further left
    EXPECT_EQ(picture.At(0, 2), kWhite);
}

}  // namespace
}  // namespace swf::test
