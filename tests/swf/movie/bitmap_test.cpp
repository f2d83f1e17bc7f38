/*
 * Tests how bitmap tags become cBitmap pixels. The inputs are lossless colour tables and ARGB data
 * inflated with zlib, a JPEG after a stray marker pair, a JPEG with a separate alpha plane, one
 * that relies on a shared table tag, and a PNG carried in a JPEG tag. Pixels come out as
 * premultiplied BGRA, read by Pixel at Stride-based offsets. BitmapOf returns null unless the id
 * names a bitmap character. Input that fails to decode leaves no character and one entry in the
 * movie's unsupported list.
 */
#include "swf/movie/movie_fixture.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace swf {
namespace {

using test::Bytes;
using test::cBitWriter;
using test::cSwfWriter;

// Compresses into a buffer of the worst-case size, then shrinks it to the bytes compress reported.
// The result code is not checked.
Bytes Deflate(const Bytes& data) {
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    compress(out.data(), &size, data.data(), uLong(data.size()));
    out.resize(size);
    return out;
}

// An 8x8 JPEG of one colour.
Bytes SolidJpeg(uint8_t r, uint8_t g, uint8_t b) {
    // The struct is zero-initialised before libjpeg fills it in; the standard error manager is
    // attached first.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = info.image_height = 8;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Quality 100 keeps the solid colour close to exact, though the checks below still allow a
    // little loss.
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    uint8_t row[8 * 3];
    // One row of the colour is reused for all eight scanlines.
    for (int x = 0; x < 8; ++x) row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    while (info.next_scanline < 8) {
        JSAMPROW rows = row;
        jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    Bytes jpeg(out, out + size);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated the output buffer, so it is freed after the bytes are copied out.
    free(out);
    return jpeg;
}

const cBitmap* BitmapOf(const test::cMovieFixture& movie, uint16_t id) {
    const Character* c = movie.Movie().Find(id);
    if (!c || c->kind != CharacterKind::Bitmap) return nullptr;
    return static_cast<const BitmapCharacter*>(c)->bitmap.get();
}

// Blue, green, red, alpha of one pixel.
std::vector<int> Pixel(const cBitmap& bitmap, int x, int y) {
    // Each pixel is 4 bytes, and rows are Stride bytes apart.
    const uint8_t* p = bitmap.Pixels() + y * bitmap.Stride() + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(BitmapTest, LosslessFormatsDecodeToPremultipliedBgra) {
    // Format 3, 3x1, a two-colour table with alpha; rows padded to 4 bytes.
    Bytes mapped = Deflate({200, 100, 50, 255, 60, 40, 20, 100, 0, 1, 1, 0});
    // Format 5 with alpha (ARGB): one pixel, half transparent.
    Bytes argb = Deflate({128, 128, 64, 0});
    // Format 5 without alpha, and a colour above its alpha (clamped).
    Bytes xrgb = Deflate({0, 1, 2, 3});
    Bytes loud = Deflate({10, 200, 0, 0});
    cSwfWriter w;
    // Format 3, width 3, height 1, then a table size byte of 1 for the two-entry table.
    w.Tag(36, cBitWriter().U16(1).U8(3).U16(3).U16(1).U8(1).Append(mapped).Data());
    w.Tag(36, cBitWriter().U16(2).U8(5).U16(1).U16(1).Append(argb).Data());
    w.Tag(20, cBitWriter().U16(3).U8(5).U16(1).U16(1).Append(xrgb).Data());
    w.Tag(36, cBitWriter().U16(4).U8(5).U16(1).U16(1).Append(loud).Data());
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    const cBitmap* one = BitmapOf(movie, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(Pixel(*one, 0, 0), (std::vector<int>{50, 100, 200, 255}));
    // The table colour 60,40,20 is kept as stored, not scaled by its alpha of 100, so it is taken
    // as already premultiplied.
    EXPECT_EQ(Pixel(*one, 1, 0), (std::vector<int>{20, 40, 60, 100}));
    EXPECT_EQ(Pixel(*one, 2, 0), (std::vector<int>{20, 40, 60, 100}));
    // ARGB 128,128,64,0 becomes BGRA 0,64,128,128.
    EXPECT_EQ(Pixel(*BitmapOf(movie, 2), 0, 0), (std::vector<int>{0, 64, 128, 128}));
    // Without alpha, the first byte is ignored and alpha becomes 255, giving BGRA 3,2,1,255.
    EXPECT_EQ(Pixel(*BitmapOf(movie, 3), 0, 0), (std::vector<int>{3, 2, 1, 255}));
    // Red 200 is above alpha 10, so it is clamped to 10.
    EXPECT_EQ(Pixel(*BitmapOf(movie, 4), 0, 0), (std::vector<int>{0, 0, 10, 10}));
}

TEST(BitmapTest, JpegWithAStrayMarkerPairTablesAndAlphaPlane) {
    Bytes jpeg = SolidJpeg(255, 0, 0);
    // FF D9 FF D8 placed before a complete JPEG is the stray marker pair the decoder must get
    // past.
    Bytes stray = cBitWriter().U8(0xFF).U8(0xD9).U8(0xFF).U8(0xD8).Append(jpeg).Data();
    // One alpha byte of 51 for each of the 8 x 8 pixels.
    Bytes alpha = Deflate(Bytes(64, 51));
    cSwfWriter w;
    w.Tag(21, cBitWriter().U16(1).Append(stray).Data());
    // The 32-bit size tells where the JPEG ends and the alpha plane begins.
    w.Tag(35, cBitWriter().U16(2).U32(uint32_t(jpeg.size())).Append(jpeg).Append(alpha).Data());
    w.Tag(8, {0xFF, 0xD8, 0xFF, 0xD9});  // empty tables
    // Bitmap 3 must still decode from the full JPEG it carries, despite the empty shared tables
    // before it.
    w.Tag(6, cBitWriter().U16(3).Append(jpeg).Data());
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    for (uint16_t id : {1, 3}) {
        const cBitmap* bitmap = BitmapOf(movie, id);
        ASSERT_TRUE(bitmap) << id;
        EXPECT_EQ(bitmap->Width(), 8);
        std::vector<int> p = Pixel(*bitmap, 4, 4);
        // A small tolerance allows for JPEG loss: blue is near 0 and red is near 255.
        EXPECT_LE(p[0], 2);
        EXPECT_GE(p[2], 250);
        EXPECT_EQ(p[3], 255);
    }
    std::vector<int> faded = Pixel(*BitmapOf(movie, 2), 4, 4);
    EXPECT_EQ(faded[3], 51);
    // Red 255 premultiplied by 51 / 255 gives 51, within 1 after JPEG loss.
    EXPECT_NEAR(faded[2], 51, 1);
}

TEST(BitmapTest, PngInAJpegTag) {
    uint8_t rgba[] = {0, 0, 255, 255, 0, 255, 0, 0};
    int size = 0;
    // Makes a 2 x 1 RGBA PNG with a stride of 8 bytes: one opaque blue pixel, then green with
    // alpha 0.
    unsigned char* png = stbi_write_png_to_mem(rgba, 8, 2, 1, 4, &size);
    Bytes bytes(png, png + size);
    STBIW_FREE(png);
    cSwfWriter w;
    w.Tag(21, cBitWriter().U16(1).Append(bytes).Data());
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    const cBitmap* bitmap = BitmapOf(movie, 1);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(Pixel(*bitmap, 0, 0), (std::vector<int>{255, 0, 0, 255}));
    // Alpha 0 zeroes the green pixel when premultiplied.
    EXPECT_EQ(Pixel(*bitmap, 1, 0), (std::vector<int>{0, 0, 0, 0}));
}

TEST(BitmapTest, PicturesThatCannotBeDecodedAreLeftOutAndListed) {
    cSwfWriter w;
    w.Tag(21, cBitWriter().U16(1).U8(0xFF).U8(0xD8).U8(0xFF).Data());                   // broken JPEG
    // 9000 x 9000 is refused as too large; no pixel data follows.
    w.Tag(36, cBitWriter().U16(2).U8(5).U16(9000).U16(9000).U32(0).Data());             // too large
    w.Tag(36, cBitWriter().U16(3).U8(7).U16(1).U16(1).Append(Deflate({0})).Data());     // unknown format
    // 78 9C starts a valid zlib header, and the broken byte after it fails inflation.
    w.Tag(36, cBitWriter().U16(4).U8(5).U16(1).U16(1).U8(0x78).U8(0x9C).U8(0xFF).Data());  // corrupt zlib
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    for (uint16_t id : {1, 2, 3, 4}) EXPECT_FALSE(movie.Movie().Find(id)) << id;
    // Four failed pictures produce a single entry.
    EXPECT_EQ(movie.Movie().unsupported, (std::vector<std::string>{"a picture that could not be decoded"}));
}

}  // namespace
}  // namespace swf
