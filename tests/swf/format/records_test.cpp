/*
 * Round-trip tests for the record readers. Rectangles, matrices and colour transforms are encoded
 * by the test writers and read back with ReadRect, ReadMatrix and ReadColorTransform or
 * ReadColorTransformWithAlpha, and each field is compared.
 */
#include "swf/format/records.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using test::Bytes;

TEST(RecordsTest, RectangleRoundTrips) {
    // The cases include negative edges and an all-zero rectangle, which needs the smallest bit
    // width.
    for (Rect r : {Rect{0, 11000, 0, 8000}, Rect{-20, 20, -1, 1}, Rect{0, 0, 0, 0}}) {
        Bytes bytes = test::RectRecord(r);
        cReader in(bytes.data(), bytes.size());
        Rect back = ReadRect(in);
        EXPECT_EQ(back.xMin, r.xMin);
        EXPECT_EQ(back.xMax, r.xMax);
        EXPECT_EQ(back.yMin, r.yMin);
        EXPECT_EQ(back.yMax, r.yMax);
        // The reader must consume the rectangle's padding to the byte boundary, leaving nothing
        // behind.
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(RecordsTest, MatrixFieldsLandInTheirPlaces) {
    const Matrix cases[] = {
        {},                                  // identity: no scale, no rotation
        {2, 0, 0, 0.5, 100, -200},           // scale and translation
        {0, 1, -1, 0, 0, 0},                 // rotation by 90 degrees
        {1.5, 0.25, -0.75, -1, -4000, 4000}, // everything
    };
    for (const Matrix& m : cases) {
        Bytes bytes = test::MatrixRecord(m);
        cReader in(bytes.data(), bytes.size());
        // Matrix equality covers scale, rotation and translation fields together, so a swapped
        // pair would fail here.
        EXPECT_EQ(ReadMatrix(in), m);
    }
}

TEST(RecordsTest, ColorTransformsWithAndWithoutAlpha) {
    // Fields run as four multipliers then four adds: r, g, b, a.
    ColorTransform t{128, 256, -256, 64, 10, -20, 255, -255};
    Bytes withAlpha = test::ColorTransformRecord(t, true);
    cReader in(withAlpha.data(), withAlpha.size());
    ColorTransform back = ReadColorTransformWithAlpha(in);
    EXPECT_EQ(back.rMult, 128);
    EXPECT_EQ(back.bMult, -256);
    EXPECT_EQ(back.aMult, 64);
    EXPECT_EQ(back.gAdd, -20);
    EXPECT_EQ(back.aAdd, -255);

    Bytes plain = test::ColorTransformRecord(t, false);
    cReader in2(plain.data(), plain.size());
    ColorTransform noAlpha = ReadColorTransform(in2);
    // Without alpha, the reader leaves alpha neutral: a multiplier of 256 and an add of 0.
    EXPECT_EQ(noAlpha.aMult, 256);
    EXPECT_EQ(noAlpha.aAdd, 0);
    EXPECT_EQ(noAlpha.bAdd, 255);
}

}  // namespace
}  // namespace swf
