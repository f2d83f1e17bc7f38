/*
 * Checks the RLE8 and RLE4 decoding of cBitmap by loading raw run-length streams into a bitmap's
 * pixel block, calling Decompress and comparing the whole block, padding included. Valid streams
 * must decode to the expected bottom-up rows and leave the header marked uncompressed with
 * biSizeImage 0. Streams that end early or write past the block must raise the format error and
 * leave both the header and the compressed bytes as they were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "imaging/bitmap.h"
#include "picture_files.h"
#include "support/error_codes.h"

namespace {

// A bitmap whose pixel block holds `data` as the BMP reader leaves it.
struct RleBitmap : cBitmap {
    RleBitmap(uint16_t bitCount, int32_t width, int32_t height, const Bytes& data) {
        header.biWidth = width;
        header.biHeight = height;
        header.biBitCount = bitCount;
        // Any bit count other than 8 is marked as RLE4.
        header.biCompression = bitCount == 8 ? compressionRle8 : compressionRle4;
        // The stream length is kept in biSizeImage; a successful decode is expected to reset it to
        // 0.
        header.biSizeImage = static_cast<uint32_t>(data.size());
        AllocateBits();
        std::memcpy(bits, data.data(), data.size());
    }

    // Copies rowBytes per row, so end-of-row padding is compared too.
    Bytes Block() const { return Bytes(bits, bits + rowBytes * header.biHeight); }
};

struct DecodeCase {
    const char* name;
    uint16_t bitCount;
    int32_t width, height;
    Bytes data;
    Bytes rows;  // the whole decoded block, row 0 (the bottom) first
};

TEST(RunLengthDecoding, DecodesEveryRecordKind) {
    // In the first case 02 05 writes two 5s, 00 00 ends the line, 03 09 writes three 9s on row 1
    // and 00 01 ends the bitmap. In the delta case 00 02 01 01 moves one right and one up, so the
    // single 8 lands at block index 5. An RLE4 run of 5 with 0x12 alternates 1, 2, 1, 2, 1, giving
    // 12 12 10.
    const DecodeCase cases[] = {
        {"runs and end of line", 8, 4, 2, {0x02, 0x05, 0x00, 0x00, 0x03, 0x09, 0x00, 0x01},
         {0x05, 0x05, 0, 0, 0x09, 0x09, 0x09, 0}},
        {"run past the row end goes on into the next row", 8, 4, 2, {0x06, 0x07, 0x00, 0x01},
         {7, 7, 7, 7, 7, 7, 0, 0}},
        {"absolute run of even length, no padding", 8, 4, 1, {0x00, 0x04, 1, 2, 3, 4, 0x00, 0x01}, {1, 2, 3, 4}},
        {"absolute run of odd length, one padding byte", 8, 4, 1, {0x00, 0x03, 1, 2, 3, 0xEE, 0x00, 0x01},
         {1, 2, 3, 0}},
        {"delta moves right and up", 8, 4, 2, {0x00, 0x02, 0x01, 0x01, 0x01, 0x08, 0x00, 0x01},
         {0, 0, 0, 0, 0, 8, 0, 0}},
        {"run ending exactly at the end of the block", 8, 4, 1, {0x04, 0x07, 0x00, 0x01}, {7, 7, 7, 7}},
        {"delta beyond the block writes nothing", 8, 4, 1, {0x00, 0x02, 0xFF, 0xFF, 0x00, 0x01}, {0, 0, 0, 0}},
        {"rle4 run alternates the nibbles", 4, 8, 1, {0x05, 0x12, 0x00, 0x01}, {0x12, 0x12, 0x10, 0}},
        {"rle4 absolute run of two bytes, no padding", 4, 8, 1, {0x00, 0x03, 0x12, 0x30, 0x00, 0x01},
         {0x12, 0x30, 0, 0}},
        {"rle4 absolute run of three bytes, one padding byte", 4, 8, 1,
         {0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x00, 0x01}, {0x12, 0x34, 0x50, 0}},
        {"rle4 pixel at an odd column fills the low nibble", 4, 8, 1, {0x00, 0x02, 0x01, 0x00, 0x01, 0x50, 0x00, 0x01},
         {0x05, 0, 0, 0}},
        {"rle4 run ending exactly at the end of the block", 4, 8, 1, {0x08, 0x34, 0x00, 0x01}, {0x34, 0x34, 0x34, 0x34}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RleBitmap bitmap(c.bitCount, c.width, c.height, c.data);
        bitmap.Decompress();
        EXPECT_EQ(bitmap.Block(), c.rows);
        EXPECT_EQ(bitmap.header.biCompression, compressionRgb);
        EXPECT_EQ(bitmap.header.biSizeImage, 0u);
    }
}

TEST(RunLengthDecoding, RefusesDataThatLeavesTheStreamOrTheBlock) {
    // A run of 5 exceeds the 4 pixels of a one-row block. An end of line on the last row leaves
    // the block, so the pixel after it is refused, even though a delta off the block with no pixel
    // after it was accepted above.
    const DecodeCase cases[] = {
        {"no end of bitmap", 8, 4, 2, {0x02, 0x05, 0x00, 0x00, 0x03, 0x09}, {}},
        {"half a record at the end", 8, 4, 1, {0x02, 0x05, 0x00}, {}},
        {"delta bytes missing", 8, 4, 1, {0x00, 0x02, 0x01}, {}},
        {"absolute data missing", 8, 4, 1, {0x00, 0x04, 1, 2, 3}, {}},
        {"absolute padding missing", 8, 4, 1, {0x00, 0x03, 1, 2, 3}, {}},
        {"run one pixel past the end of the block", 8, 4, 1, {0x05, 0x07, 0x00, 0x01}, {}},
        {"absolute run past the end of the block", 8, 2, 1, {0x00, 0x05, 1, 2, 3, 4, 5, 0, 0x00, 0x01}, {}},
        {"end of line past the last row, then a pixel", 8, 4, 1, {0x00, 0x00, 0x01, 0x07, 0x00, 0x01}, {}},
        {"many deltas then a pixel", 8, 4, 1,
         {0x00, 0x02, 0xFF, 0xFF, 0x00, 0x02, 0xFF, 0xFF, 0x00, 0x02, 0xFF, 0xFF, 0x01, 0x07, 0x00, 0x01}, {}},
        {"rle4 run one pixel past the end of the block", 4, 8, 1, {0x09, 0x34, 0x00, 0x01}, {}},
        {"rle4 absolute data missing", 4, 8, 1, {0x00, 0x05, 0x12, 0x34}, {}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RleBitmap bitmap(c.bitCount, c.width, c.height, c.data);
        try {
            bitmap.Decompress();
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), ErrorText(errFormat));
        }
        // The compressed data stays in place for the reader to free.
        EXPECT_EQ(bitmap.header.biCompression, c.bitCount == 8 ? compressionRle8 : compressionRle4);
        EXPECT_EQ(std::memcmp(bitmap.bits, c.data.data(), c.data.size()), 0);
    }
}

}  // namespace
