#include "swf/render/bitmap.h"
#include "swf/render/render_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace swf::test {
namespace {

// Premultiplied BGRA pixels of one row.
std::shared_ptr<const cBitmap> Row(std::vector<Rgba> colours) {
    std::vector<uint8_t> pixels;
    for (Rgba c : colours) {
        pixels.insert(pixels.end(), {c.b, c.g, c.r, c.a});
    }
    return std::make_shared<cBitmap>(int(colours.size()), 1, std::move(pixels));
}

// A box `width` pixels wide filled with a red-then-blue picture whose pixels
// are drawn 20 surface pixels wide.
Shape PictureBox(int width, bool repeat, bool smoothed) {
    Shape shape = SolidBox(0, 0, width * 20, 200, kBlack);
    FillStyle& fill = shape.fills[0];
    fill.type = FillStyle::Type::Bitmap;
    fill.bitmap = Row({kRed, kBlue});
    fill.bitmapMatrix = {400, 0, 0, 400, 0, 0};
    fill.repeat = repeat;
    fill.smoothed = smoothed;
    return shape;
}

TEST(BitmapFill, SamplesNearestOrBlendsNeighboursAndExtendsOrRepeatsBeyondTheEdge) {
    struct Case {
        const char* what;
        bool repeat, smoothed;
        int x;
        Rgba expected;
        int tolerance;
    } cases[] = {
        {"nearest, last pixel of the first texel", false, false, 19, kRed, 0},
        {"nearest, first pixel of the second texel", false, false, 20, kBlue, 0},
        {"smooth, near the texels' border", false, true, 19, {134, 0, 121, 255}, 2},
        {"smooth, in the middle of a texel", false, true, 10, {249, 0, 6, 255}, 2},
        {"clipped, beyond the picture", false, false, 45, kBlue, 0},
        {"repeating, beyond the picture", true, false, 45, kRed, 0},
        {"smooth clipped, at the far edge", false, true, 39, kBlue, 0},
        {"smooth repeating, at the far edge", true, true, 39, {121, 0, 134, 255}, 2},
    };
    for (const Case& c : cases) {
        Shape shape = PictureBox(80, c.repeat, c.smoothed);
        cPicture picture = Draw({kWhite, {ShapeCommand(shape)}}, 80, 10);
        EXPECT_TRUE(Near(picture.At(c.x, 5), c.expected, c.tolerance))
            << c.what << ": " << ::testing::PrintToString(picture.At(c.x, 5));
    }
}

TEST(BitmapFill, ColourTransformWorksOnTheStraightColourOfPremultipliedPixels) {
    Shape shape = PictureBox(40, false, false);
    shape.fills[0].bitmap = Row({{128, 0, 0, 128}, kBlue});  // half-transparent red
    ColorTransform redToGreen;
    redToGreen.rMult = 0;
    redToGreen.gAdd = 255;
    cPicture picture = Draw({kBlack, {ShapeCommand(shape, PixelMatrix(), redToGreen)}}, 40, 10);
    EXPECT_TRUE(Near(picture.At(5, 5), {0, 128, 0, 255})) << ::testing::PrintToString(picture.At(5, 5));
    EXPECT_EQ(picture.At(30, 5), (Rgba{0, 255, 255, 255}));
}

TEST(BitmapFill, FollowsItsMatrixAndTheShapes) {
    // Twice the size and moved 10 pixels right: the border moves to 50.
    Shape shape = PictureBox(80, false, false);
    shape.fills[0].bitmapMatrix = {800, 0, 0, 800, 200, 0};
    cPicture picture = Draw({kWhite, {ShapeCommand(shape)}}, 80, 10);
    EXPECT_EQ(picture.At(49, 5), kRed);
    EXPECT_EQ(picture.At(50, 5), kBlue);
}

TEST(BitmapFill, MissingPictureDrawsNothing) {
    Shape shape = PictureBox(40, false, false);
    shape.fills[0].bitmap = nullptr;
    EXPECT_TRUE(Draw({kWhite, {ShapeCommand(shape)}}, 40, 10).AllEqual(kWhite));
}

}  // namespace
}  // namespace swf::test
