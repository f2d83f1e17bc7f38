/*
 * Tests cMovieFile, which takes a whole movie file's bytes, checks its signature and header, and
 * inflates a zlib-compressed body. It then hands out the header and a cReader over the tags for
 * ReadTag to step through. Files come from test::cSwfWriter, and damaged or hostile cases are made
 * by patching single bytes. RefusalOf turns a thrown cMovieError into its message, or returns an
 * empty string when the file is accepted.
 */
#include "swf/format/movie_error.h"
#include "swf/format/movie_file.h"
#include "swf/format/tag_stream.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace swf {
namespace {

using test::Bytes;

std::string RefusalOf(const Bytes& bytes) {
    try {
        cMovieFile file(bytes);
    } catch (const cMovieError& e) {
        return e.what();
    }
    return "";
}

TEST(MovieFileTest, PlainAndCompressedFilesGiveTheSameHeaderAndTags) {
    // The frame rate 24.5 has a fractional part, so it checks that the header's rate field keeps
    // fractions.
    test::cSwfWriter writer(7, {0, 8000, 0, 6000}, 24.5);
    writer.Tag(9, {1, 2, 3}).ShowFrame();
    for (bool compressed : {false, true}) {
        cMovieFile file(writer.Finish(compressed));
        EXPECT_EQ(file.Header().version, 7);
        EXPECT_EQ(file.Header().stage.xMax, 8000);
        EXPECT_EQ(file.Header().stage.yMax, 6000);
        EXPECT_DOUBLE_EQ(file.Header().frameRate, 24.5);
        cReader tags = file.Tags();
        Tag background = ReadTag(tags);
        EXPECT_EQ(background.code, 9);
        EXPECT_EQ(background.body.Remaining(), 3u);
        // ShowFrame writes a tag of code 1.
        EXPECT_EQ(ReadTag(tags).code, 1);
    }
}

TEST(MovieFileTest, LongTagHeadersAndTagsPastTheEnd) {
    test::cSwfWriter writer;
    // The true argument writes the tag with a long header, so its length is a four-byte field.
    writer.Tag(9, {1, 2, 3}, true);
    Bytes file = writer.Finish();
    cMovieFile movie(file);
    cReader tags = movie.Tags();
    EXPECT_EQ(ReadTag(tags).body.Remaining(), 3u);

    // The tag claims more bytes than the file has.
    file[file.size() - 2 - 3 - 4] = 0xF0;
    cMovieFile cut(file);
    cReader damaged = cut.Tags();
    EXPECT_THROW(ReadTag(damaged), cMovieError);
}

TEST(MovieFileTest, FilesThatAreNotPlayableMoviesAreRefusedWithAClearMessage) {
    Bytes good = test::cSwfWriter().Finish();
    Bytes lzma = good;
    // A first byte of 'Z' marks an LZMA-compressed file, which is refused by name.
    lzma[0] = 'Z';
    Bytes other = good;
    other[1] = 'X';
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"LZMA", lzma, "LZMA"},
        {"wrong signature", other, "not a Flash movie"},
        {"too short", Bytes{'F', 'W', 'S'}, "too short"},
        {"header cut", Bytes(good.begin(), good.begin() + 10), "damaged"},
        {"larger than allowed", test::cSwfWriter().Finish(true, kMaxMovieBytes + 1), "too large"},
    };
    for (const Case& c : cases) {
        // The actual refusal is logged so a wording mismatch is visible.
        EXPECT_NE(RefusalOf(c.bytes).find(c.message), std::string::npos) << c.name << ": " << RefusalOf(c.bytes);
    }
}

TEST(MovieFileTest, DecompressionStopsAtTheDeclaredLength) {
    // A zlib bomb: 64 MiB of zeros in about 64 KiB, declared as 1000 bytes.
    Bytes zeros(64u << 20, 0);
    // compressBound gives the worst-case output size; compress2 then lowers size to what it wrote.
    uLongf size = compressBound(uLong(zeros.size()));
    Bytes packed(size);
    ASSERT_EQ(compress2(packed.data(), &size, zeros.data(), uLong(zeros.size()), 9), Z_OK);
    packed.resize(size);
    // The header is built by hand: 'CWS', version 8, and a declared length of 1000. That length
    // counts the 8-byte signature, version and length prefix.
    Bytes file = test::cBitWriter().U8('C').U8('W').U8('S').U8(8).U32(1000).Append(packed).Data();
    cMovieFile movie(file);
    // Only the declared 1000 - 8 = 992 body bytes are inflated, not the 64 MiB the stream holds.
    EXPECT_EQ(movie.BodySize(), 1000u - 8);
}

// What lies past the header's length is not part of the movie, in either
// kind of file; a length beyond the file reads what is there.
TEST(MovieFileTest, TheHeadersLengthBoundsTheBody) {
    test::cSwfWriter writer;
    writer.Tag(9, {1, 2, 3}).ShowFrame();
    // The length of the uncompressed file is the true total that the header should declare.
    const size_t trueLength = writer.Finish().size();
    for (bool compressed : {false, true}) {
        // Declaring 2 bytes fewer drops the trailing End tag, so the tags end cleanly after
        // ShowFrame.
        cMovieFile cut(writer.Finish(compressed, uint32_t(trueLength - 2)));  // End left out
        EXPECT_EQ(cut.BodySize(), trueLength - 2 - 8) << "compressed " << compressed;
        cReader tags = cut.Tags();
        EXPECT_EQ(ReadTag(tags).code, 9);
        EXPECT_EQ(ReadTag(tags).code, 1);
        EXPECT_TRUE(tags.AtEnd());

        // Over-declaring by 100 yields only the body that exists, trueLength - 8 bytes.
        cMovieFile overstated(writer.Finish(compressed, uint32_t(trueLength + 100)));
        EXPECT_EQ(overstated.BodySize(), trueLength - 8) << "compressed " << compressed;
    }
}

TEST(MovieFileTest, CompressedStreamsCutShortPlayWhatArrivedAndCorruptOnesAreRefused) {
    test::cSwfWriter writer;
    for (int i = 0; i < 200; ++i) writer.Tag(9, {uint8_t(i), 2, 3});
    Bytes file = writer.Finish(true);
    // Half of a compressed file is a truncated stream, and it is still accepted.
    Bytes cut(file.begin(), file.begin() + file.size() / 2);
    EXPECT_NO_THROW(cMovieFile{cut});

    Bytes corrupt = file;
    // Flipping every seventh byte past the 8-byte prefix corrupts the deflate stream, so inflating
    // fails and is reported as damaged.
    for (size_t i = 10; i < corrupt.size(); i += 7) corrupt[i] ^= 0x5A;
    EXPECT_NE(RefusalOf(corrupt).find("damaged"), std::string::npos);
}

}  // namespace
}  // namespace swf
