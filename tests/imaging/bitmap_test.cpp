/*
 * Table-driven tests of cBitmap's header arithmetic and pixel allocation: row padding, the depth
 * and compression pairs accepted, colour counts, image size, allocation and release, and the
 * refusal of impossible sizes. Each failing case streams its inputs into the failure message so
 * that its row can be found.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "imaging/bitmap.h"
#include "support/error_codes.h"

namespace {

// Rows are padded to whole 32-bit units. For 37 pixels at 24 bits, 888 bits are 111 bytes, which
// pad to 112; 33 one-bit pixels need two units, which make 8 bytes.
TEST(BitmapRowBytes, PadsEachDepthToWholeFourByteUnits) {
    struct Case {
        uint32_t width, bitCount, expected;
    } cases[] = {
        {1, 1, 4},   {1, 4, 4},   {1, 8, 4},   {1, 24, 4},  {32, 1, 4},  {33, 1, 8}, {8, 4, 4},
        {9, 4, 8},   {4, 8, 4},   {5, 8, 8},   {2, 24, 8},  {4, 24, 12}, {37, 24, 112},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cBitmap::RowBytes(c.width, c.bitCount), c.expected) << c.width << " x " << c.bitCount;
    }
}

// As the table expects, compression 2 passes only with 4 bits and compression 1 only with 8.
// Depths of 16 and 32 bits fail, as does an 8-bit colour count of 257.
TEST(BitmapHeader, AcceptsOnlyTheDepthAndCompressionPairsItDecodes) {
    struct Case {
        uint16_t bitCount;
        uint32_t compression, clrUsed;
        bool expected;
    } cases[] = {
        {1, 0, 0, true},     {1, 1, 0, false},  {4, 0, 0, true},   {4, 2, 0, true},  {4, 1, 0, false},
        {8, 0, 0, true},     {8, 1, 0, true},   {8, 2, 0, false},  {24, 0, 0, true}, {24, 1, 0, false},
        {24, 3, 0, false},   {16, 0, 0, false}, {32, 0, 0, false}, {32, 3, 0, false}, {8, 0, 256, true},
        {8, 0, 257, false},  {2, 0, 0, false},
    };
    for (const Case& c : cases) {
        cBitmap bitmap;
        bitmap.header.biBitCount = c.bitCount;
        bitmap.header.biCompression = c.compression;
        bitmap.header.biClrUsed = c.clrUsed;
        EXPECT_EQ(bitmap.IsSupported(), c.expected)
            << c.bitCount << " bits, compression " << c.compression << ", " << c.clrUsed << " colours";
    }
}

// A zero biClrUsed means the whole table of the depth, 2 to the power of the bit count, and no
// table for 24 bits; a non-zero count is taken as it stands.
TEST(BitmapHeader, ColourCountIsColoursUsedOrTheFullTableOfTheDepth) {
    struct Case {
        uint16_t bitCount;
        uint32_t clrUsed, expected;
    } cases[] = {
        {1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {8, 12, 12}, {24, 0, 0}, {24, 16, 16},
    };
    for (const Case& c : cases) {
        cBitmap bitmap;
        bitmap.header.biBitCount = c.bitCount;
        bitmap.header.biClrUsed = c.clrUsed;
        EXPECT_EQ(bitmap.ColorCount(), c.expected) << c.bitCount << " bits, " << c.clrUsed << " used";
    }
}

TEST(BitmapHeader, ImageBytesIsTheStoredSizeOrTheWholeRows) {
    cBitmap bitmap;
    bitmap.header.biWidth = 5;
    bitmap.header.biHeight = 3;
    bitmap.header.biBitCount = 24;
    // With 5 pixels of 3 bytes, each row holds 15 bytes, padded to 16, and 3 rows give 48. Once
    // biSizeImage is set, it is returned unchanged even though it is smaller.
    EXPECT_EQ(bitmap.ImageBytes(), 16u * 3);
    bitmap.header.biSizeImage = 7;
    EXPECT_EQ(bitmap.ImageBytes(), 7u);
}

TEST(BitmapAllocation, AllocateBitsSizesTheRowsAndFreeReleasesThemOnly) {
    cBitmap bitmap;
    bitmap.header.biWidth = 5;
    bitmap.header.biHeight = 3;
    bitmap.header.biBitCount = 8;
    bitmap.colors[7].rgbRed = 9;
    bitmap.AllocateBits();
    ASSERT_NE(bitmap.bits, nullptr);
    EXPECT_NE(bitmap.hBits, nullptr);
    // Five one-byte pixels pad to 8 bytes, so with 3 rows the last byte written at index 23 must
    // lie inside the allocation.
    EXPECT_EQ(bitmap.rowBytes, 8u);
    bitmap.bits[8 * 3 - 1] = 1;  // the last byte is ours (the sanitizer watches)

    // Free clears only the pixel pointers; the header, rowBytes and colour table stay, and a
    // second Free must do nothing.
    bitmap.Free();
    EXPECT_EQ(bitmap.bits, nullptr);
    EXPECT_EQ(bitmap.hBits, nullptr);
    EXPECT_EQ(bitmap.rowBytes, 8u);
    EXPECT_EQ(bitmap.header.biWidth, 5);
    EXPECT_EQ(bitmap.colors[7].rgbRed, 9);
    bitmap.Free();  // harmless on an empty bitmap
}

TEST(BitmapAllocation, RefusesSizesThatAreNotPositiveOrOverflow32Bits) {
    struct Case {
        int32_t width, height;
        uint16_t bitCount;
    } cases[] = {
        {0, 10, 24},          {10, 0, 24},          {-4, 10, 8},          {10, -4, 8},
        {0x7FFFFFFF, 1, 24},  {0x55555556, 1, 24},  {65536, 65536, 8},    {0x40000000, 8, 8},
    };
    for (const Case& c : cases) {
        cBitmap bitmap;
        bitmap.header.biWidth = c.width;
        bitmap.header.biHeight = c.height;
        bitmap.header.biBitCount = c.bitCount;
        try {
            bitmap.AllocateBits();
            ADD_FAILURE() << c.width << " x " << c.height << " x " << c.bitCount << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), ErrorText(errFormat));
        }
        // A refused size must also leave no pixel buffer behind.
        EXPECT_EQ(bitmap.bits, nullptr);
    }
}

}  // namespace
