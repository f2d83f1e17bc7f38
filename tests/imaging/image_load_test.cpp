/*
 * Tests cImage::Load on fixture pictures and on BMP files built on the fly. They cover the type
 * taken from the name, pixels compared with reference RGB dumps, JPEG row padding, loading at a
 * file offset, truncated JPEGs, colour table length, and the exact error text of each failure.
 * Comparisons use red, green and blue bytes, top row first, through TopDownRgb. Failure cases also
 * check that no pixel buffer remains.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "imaging/image.h"
#include "picture_files.h"
#include "support/error_codes.h"

namespace {

// Largest difference between two equally long byte strings.
int MaxDifference(const Bytes& a, const Bytes& b) {
    int most = 0;
    // The bytes are promoted to int before subtracting, so a negative difference reaches abs
    // without wrapping. Only the common length is compared.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

// Only the text after the last dot counts. So "archive.bmp.jpg" is a JPEG, "folder.jpg\\picture"
// ends in no known extension, and a trailing dot gives an empty one.
TEST(ImageType, ChosenByTheLastDotOfThePathInAnyCase) {
    struct Case {
        const char* path;
        ImageType expected;
    } cases[] = {
        {"C:\\saver\\preview.JPG", imgJPEG}, {"logo.jpeg", imgJPEG},       {"logo.Bmp", imgBMP},
        {"picture.gif", imgUnknown},        {"picture", imgUnknown},      {"folder.jpg\\picture", imgUnknown},
        {"archive.bmp.jpg", imgJPEG},       {"trailing.", imgUnknown},
    };
    for (const Case& c : cases) EXPECT_EQ(cImage::TypeFromName(c.path), c.expected) << c.path;
}

// Pictures made by ImageMagick and cjpeg, against ImageMagick's decoding.
TEST(ImageLoad, DecodesFilesFromOtherToolsLikeImageMagick) {
    // Every fixture is 37 by 29 pixels and ends up uncompressed. JPEG cases, gray and CMYK
    // included, become 24 bits and may differ from the reference by 2 per byte; BMP cases must
    // match exactly.
    struct Case {
        const char* name;
        uint16_t bitCount;
        int tolerance;
    } cases[] = {
        {"bits1.bmp", 1, 0},        {"bits4.bmp", 4, 0},          {"bits8.bmp", 8, 0},
        {"bits24.bmp", 24, 0},      {"rle4.bmp", 4, 0},           {"rle8.bmp", 8, 0},
        {"rle8-absolute.bmp", 8, 0}, {"baseline.jpg", 24, 2},     {"progressive.jpg", 24, 2},
        {"gray.jpg", 24, 2},        {"cmyk.jpg", 24, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = FixturePath(c.name);
        cImage image;
        image.Load(path.c_str(), 0, imgUnknown);
        ASSERT_NE(image.bits, nullptr);
        EXPECT_EQ(image.header.biWidth, 37);
        EXPECT_EQ(image.header.biHeight, 29);
        EXPECT_EQ(image.header.biBitCount, c.bitCount);
        EXPECT_EQ(image.header.biCompression, compressionRgb);
        EXPECT_EQ(image.rowBytes, cBitmap::RowBytes(37, c.bitCount));
        // The reference dump sits beside the fixture with the extension swapped, so bits8.bmp is
        // checked against bits8.rgb.
        Bytes expected = ReadWholeFile(path.substr(0, path.rfind('.')) + ".rgb");
        Bytes actual = TopDownRgb(image);
        ASSERT_EQ(actual.size(), expected.size());
        EXPECT_LE(MaxDifference(actual, expected), c.tolerance);
    }
}

TEST(ImageLoad, GrayJpegBecomesEqualBlueGreenAndRed) {
    cImage image;
    image.Load(FixturePath("gray.jpg").c_str(), 0, imgJPEG);
    ASSERT_NE(image.bits, nullptr);
    for (int32_t r = 0; r < image.header.biHeight; ++r) {
        // Rows are walked with the rowBytes stride, and the three bytes of each pixel must be
        // equal.
        const uint8_t* row = image.bits + r * image.rowBytes;
        for (int32_t x = 0; x < image.header.biWidth; ++x) {
            ASSERT_EQ(row[3 * x], row[3 * x + 1]);
            ASSERT_EQ(row[3 * x], row[3 * x + 2]);
        }
    }
}

TEST(ImageLoad, NarrowJpegRowsArePaddedToFourBytes) {
    struct Case {
        const char* name;
        uint32_t rowBytes;
    } cases[] = {{"width1.jpg", 4}, {"width3.jpg", 12}};
    for (const Case& c : cases) {
        cImage image;
        image.Load(FixturePath(c.name).c_str(), 0, imgUnknown);
        EXPECT_EQ(image.rowBytes, c.rowBytes) << c.name;
        EXPECT_EQ(image.header.biSizeImage, 0u);
        EXPECT_EQ(image.header.biPlanes, 1);
        EXPECT_EQ(image.header.biSize, 40u);
    }
}

TEST(ImageLoad, PictureInsideALargerFileLoadsAtItsOffset) {
    ScratchFolder scratch;
    for (const char* name : {"bits8.bmp", "baseline.jpg"}) {
        SCOPED_TRACE(name);
        Bytes picture = ReadWholeFile(FixturePath(name));
        // The picture lies 100 bytes into a file of filler that runs on 50 bytes past it, and Load
        // is given offset 100.
        Bytes file(100 + picture.size() + 50, 0x5A);
        std::copy(picture.begin(), picture.end(), file.begin() + 100);
        std::string path = scratch.Write(std::string("container-") + name, file);

        cImage image;
        image.Load(path.c_str(), 100, imgUnknown);
        ASSERT_NE(image.bits, nullptr);
        std::string fixture = FixturePath(name);
        EXPECT_LE(MaxDifference(TopDownRgb(image), ReadWholeFile(fixture.substr(0, fixture.rfind('.')) + ".rgb")), 2);
    }
}

TEST(ImageLoad, TruncatedJpegLoadsWhatIsThere) {
    ScratchFolder scratch;
    Bytes jpeg = ReadWholeFile(FixturePath("baseline.jpg"));
    // Cut to two thirds of its bytes, the JPEG must still yield pixels at its full height of 29.
    jpeg.resize(jpeg.size() * 2 / 3);
    std::string path = scratch.Write("cut.jpg", jpeg);
    cImage image;
    image.Load(path.c_str(), 0, imgUnknown);
    EXPECT_NE(image.bits, nullptr);
    EXPECT_EQ(image.header.biHeight, 29);
}

// Reads the colour table by the header's count: 256 entries for 8 bits when
// biClrUsed is 0, none for 24 bits. The pixel values show where the data was
// taken from.
TEST(ImageLoad, ColourTableLengthFollowsTheHeader) {
    ScratchFolder scratch;
    BmpFields eightBit;
    eightBit.bitCount = 8;
    eightBit.width = 2;
    eightBit.height = 1;
    // Palette entry i has its first byte, blue, set to i. So pixel indices 200 and 17 come out as
    // RGB 0,0,200 and 0,0,17.
    for (int i = 0; i < 256; ++i) eightBit.palette.insert(eightBit.palette.end(), {uint8_t(i), 0, 0, 0});
    // The two index bytes are followed by two bytes of padding to fill a four-byte row.
    eightBit.pixels = {200, 17, 0, 0};
    BmpFields trueColour;
    trueColour.width = 1;
    trueColour.height = 1;
    // One 24-bit pixel is stored blue, green, red as 1,2,3 plus a pad byte, so its RGB reads
    // 3,2,1.
    trueColour.pixels = {1, 2, 3, 0};

    cImage palette;
    palette.Load(scratch.Write("palette.bmp", BuildBmp(eightBit)).c_str(), 0, imgUnknown);
    EXPECT_EQ(TopDownRgb(palette), (Bytes{0, 0, 200, 0, 0, 17}));
    cImage direct;
    direct.Load(scratch.Write("direct.bmp", BuildBmp(trueColour)).c_str(), 0, imgUnknown);
    EXPECT_EQ(TopDownRgb(direct), (Bytes{3, 2, 1}));
}

// An empty message means the load must succeed.
struct FailureCase {
    const char* name;
    Bytes file;         // written to a scratch file of that name
    ImageType type;
    std::string message;  // "+path" at the end stands for a blank and the path
};

Bytes Bmp(BmpFields fields) { return BuildBmp(fields); }

// Starts from default fields with 24 pixel bytes and lets the lambda change what the case is
// about.
BmpFields With(void (*change)(BmpFields&)) {
    BmpFields fields;
    fields.pixels.assign(24, 0x40);
    change(fields);
    return fields;
}

TEST(ImageLoad, EveryFailureHasItsTextAndLeavesNoPixels) {
    const std::string format = ErrorText(errFormat);
    const Bytes jpeg = ReadWholeFile(FixturePath("baseline.jpg"));
    const Bytes rle8Missing = Bmp(With([](BmpFields& f) {
        f.bitCount = 8;
        f.compression = compressionRle8;
        f.palette.assign(1024, 0);
        // A single RLE8 run, 2 pixels of index 5, with no end-of-bitmap marker after it.
        f.pixels = {0x02, 0x05};
        f.sizeImage = 2;
    }));
    const FailureCase cases[] = {
        {"picture.gif", jpeg, imgUnknown, "Unknown image type."},
        {"picture", jpeg, imgUnknown, "Unknown image type."},
        {"odd.bmp", Bmp(With([](BmpFields&) {})), static_cast<ImageType>(3), "Unsupported image type."},
        {"jpeg-as-bmp.jpg", jpeg, imgBMP, format},
        {"16bits.bmp", Bmp(With([](BmpFields& f) { f.bitCount = 16; })), imgUnknown, format},
        {"32bits.bmp", Bmp(With([](BmpFields& f) { f.bitCount = 32; })), imgUnknown, format},
        {"bitfields.bmp", Bmp(With([](BmpFields& f) { f.compression = 3; })), imgUnknown, format},
        {"top-down.bmp", Bmp(With([](BmpFields& f) { f.height = -2; })), imgUnknown, format},
        {"zero-width.bmp", Bmp(With([](BmpFields& f) { f.width = 0; })), imgUnknown, format},
        {"huge.bmp", Bmp(With([](BmpFields& f) { f.width = 0x7FFFFFFF; })), imgUnknown, format},
        {"size-image-past-rows.bmp", Bmp(With([](BmpFields& f) { f.sizeImage = 25; })), imgUnknown, format},
        {"rle8-no-end.bmp", rle8Missing, imgUnknown, format},
        {"rle8-claims-more-than-file.bmp", Bmp(With([](BmpFields& f) {
             f.bitCount = 8;
             f.compression = compressionRle8;
             f.palette.assign(1024, 0);
             f.pixels = {0x00, 0x01};
             // The stored image size claims far more than the two data bytes present.
             f.sizeImage = 0xFFFFFF00;
         })),
         imgUnknown, format},
        {"short-pixels.bmp", Bmp(With([](BmpFields& f) { f.pixels.resize(10); })), imgUnknown,
         ErrorText(sysHandleEof)},
        {"short-header.bmp", Bytes{'B', 'M', 0, 0}, imgUnknown, ErrorText(sysHandleEof)},
        {"not-a-jpeg.jpg", Bytes(300, 0x11), imgUnknown, format + "+path"},
        {"empty.jpeg", Bytes{}, imgUnknown, format + "+path"},
        {"jpeg-named.bmp", jpeg, imgJPEG, ""},  // a given type wins over the name: loads
    };
    ScratchFolder scratch;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = scratch.Write(c.name, c.file);
        std::string expected = c.message;
        // A message ending in "+path" becomes the text, a blank and the scratch file's path, as in
        // JPEG errors that name the file.
        if (expected.size() >= 5 && expected.compare(expected.size() - 5, 5, "+path") == 0) {
            expected = expected.substr(0, expected.size() - 5) + " " + path;
        }
        cImage image;
        try {
            image.Load(path.c_str(), 0, c.type);
            // Only the last case, with an empty message, may load.
            EXPECT_EQ(expected, "") << "loaded";
            EXPECT_NE(image.bits, nullptr);
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), expected);
            EXPECT_EQ(image.bits, nullptr);
        }
    }
}

TEST(ImageLoad, MissingFilesReportTheirPath) {
    ScratchFolder scratch;
    std::string bmp = scratch.PathOf("missing.bmp");
    std::string jpeg = scratch.PathOf("missing.jpg");
    struct Case {
        std::string path, message;
    } cases[] = {
        {bmp, ErrorText(sysFileNotFound) + " " + bmp},
        {jpeg, ErrorText(errOpen) + " " + jpeg},
    };
    for (const Case& c : cases) {
        cImage image;
        try {
            image.Load(c.path.c_str(), 0, imgUnknown);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(image.bits, nullptr);
    }
}

TEST(ImageLoad, JpegFileEmptyAtTheOffsetIsRefusedWithThePath) {
    ScratchFolder scratch;
    std::string path = scratch.Write("short.jpg", Bytes(10, 0xFF));
    cImage image;
    try {
        // With an offset of 10 into a 10-byte file, nothing is left to decode.
        image.Load(path.c_str(), 10, imgUnknown);
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), ErrorText(errFormat) + " " + path);
    }
    EXPECT_EQ(image.bits, nullptr);
}

}  // namespace
