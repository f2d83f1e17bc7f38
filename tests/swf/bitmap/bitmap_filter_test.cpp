// applyFilter draws the filter the way clips draw it, between bitmaps.
#include "swf/bitmap/bitmap_pixels.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

Filter SwapRedAndBlue() {
    Filter f;
    f.kind = Filter::Kind::ColorMatrix;
    f.matrix = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    return f;
}

TEST(BitmapFilter, TheSourceRectangleLandsFilteredAtTheDestination) {
    cBitmapPixels source(4, 4, true, 0xFFFF0000);
    cBitmapPixels target(4, 4, true, 0);
    target.ApplyFilter(source, {0, 0, 2, 2}, 2, 1, SwapRedAndBlue());
    EXPECT_EQ(target.GetPixel32(2, 1), 0xFF0000FFu);
    EXPECT_EQ(target.GetPixel32(3, 2), 0xFF0000FFu);
    EXPECT_EQ(target.GetPixel32(1, 1), 0u) << "left of the destination";
    EXPECT_EQ(target.GetPixel32(2, 3), 0u) << "below the rectangle's height";
}

TEST(BitmapFilter, ABlurSeesThePixelsAroundTheRectangle) {
    // A red column at x = 0; the rectangle covers x = 1 only, yet blurs red in.
    cBitmapPixels bitmap(3, 3, true, 0);
    bitmap.FillRect({0, 0, 1, 3}, 0xFFFF0000);
    Filter blur;
    blur.kind = Filter::Kind::Blur;
    blur.blurX = 3;
    blur.blurY = 0;
    blur.quality = 1;
    bitmap.ApplyFilter(bitmap, {1, 0, 1, 3}, 1, 0, blur);
    EXPECT_EQ(bitmap.GetPixel32(1, 1) >> 24, 255u / 3);
    EXPECT_EQ(bitmap.GetPixel32(0, 1), 0xFFFF0000u) << "outside the rectangle nothing changes";
}

TEST(BitmapFilter, RectanglesOutsideEitherBitmapAreCut) {
    cBitmapPixels bitmap(4, 4, false, 0xFFFF0000);
    // Cut to the source, the rectangle starts 2 pixels on, and so does its destination.
    bitmap.ApplyFilter(bitmap, {-2, -2, 100, 100}, 1, 1, SwapRedAndBlue());
    EXPECT_EQ(bitmap.GetPixel32(3, 3), 0xFF0000FFu);
    EXPECT_EQ(bitmap.GetPixel32(2, 2), 0xFFFF0000u);
    bitmap.ApplyFilter(bitmap, {10, 10, 5, 5}, 0, 0, SwapRedAndBlue());
    EXPECT_EQ(bitmap.GetPixel32(0, 0), 0xFFFF0000u);
}

}  // namespace
}  // namespace swf
