/*
 * Tests cReader. It covers little-endian integers, 8.8 fixed-point numbers, zero-terminated texts,
 * and bit fields read most significant bit first with sign extension. It also covers sub-readers
 * bounded to a slice and count checks, and each read that would pass the end must throw
 * cMovieError.
 */
#include "swf/format/movie_error.h"
#include "swf/format/reader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace swf {
namespace {

TEST(ReaderTest, ReadsLittleEndianNumbersAndTexts) {
    const uint8_t data[] = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x80, 'h', 'i', 0, 0xFF};
    cReader in(data, sizeof data);
    EXPECT_EQ(in.U16(), 0x1234);
    EXPECT_EQ(in.U32(), 0x12345678u);
    // Bytes 0x00, 0x80 form 0x8000; as signed 8.8 fixed point that is -32768 / 256 = -128.
    EXPECT_EQ(in.Fixed8(), -128.0);
    EXPECT_EQ(in.CString(), "hi");
    EXPECT_EQ(in.U8(), 0xFF);
    EXPECT_TRUE(in.AtEnd());
}

TEST(ReaderTest, BitFieldsRunAcrossBytesAndSignExtend) {
    // 101 | 11111 | 1110 ... : UB3 = 5, SB5 = -1, SB4 = -2
    const uint8_t data[] = {0xBF, 0xE0};
    cReader in(data, sizeof data);
    EXPECT_EQ(in.UBits(3), 5u);
    EXPECT_EQ(in.SBits(5), -1);
    EXPECT_EQ(in.SBits(4), -2);
    // A zero-width signed field consumes nothing and gives 0.
    EXPECT_EQ(in.SBits(0), 0);
    // A byte read starts at the next whole byte.
    EXPECT_TRUE(in.AtEnd());
}

TEST(ReaderTest, EveryReadPastTheEndIsRefused) {
    const uint8_t data[] = {1, 2, 3};
    struct Case {
        const char* name;
        void (*read)(cReader&);
    } cases[] = {
        {"U32", [](cReader& in) { in.U32(); }},
        {"bits", [](cReader& in) { in.UBits(25); }},
        {"bytes", [](cReader& in) { in.Bytes(4); }},
        {"sub", [](cReader& in) { in.Sub(4); }},
        {"text without end", [](cReader& in) { in.CString(); }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh reader over the same three bytes, so one failure cannot affect
        // the next.
        cReader in(data, sizeof data);
        EXPECT_THROW(c.read(in), cMovieError) << c.name;
    }
}

TEST(ReaderTest, SubReaderCannotReadItsNeighbour) {
    const uint8_t data[] = {1, 2, 3, 4};
    cReader in(data, sizeof data);
    // Sub(2) moves the parent past both bytes, so the parent's next U8 is 3.
    cReader tag = in.Sub(2);
    EXPECT_EQ(tag.U16(), 0x0201);
    EXPECT_THROW(tag.U8(), cMovieError);
    EXPECT_EQ(in.U8(), 3);
}

TEST(ReaderTest, CountsLargerThanTheirDataAreRefusedBeforeAllocating) {
    const uint8_t data[] = {0, 0, 0, 0};
    cReader in(data, sizeof data);
    // The arguments act as an item count and a byte size per item. 2 * 2 = 4 fits the four bytes,
    // and 3 * 2 = 6 does not.
    EXPECT_NO_THROW(in.CheckCount(2, 2));
    EXPECT_THROW(in.CheckCount(3, 2), cMovieError);
    // SIZE_MAX * 8 overflows, and it must still be refused rather than wrap to a small value.
    EXPECT_THROW(in.CheckCount(SIZE_MAX, 8), cMovieError);
}

}  // namespace
}  // namespace swf
