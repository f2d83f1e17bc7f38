/*
 * Checks that a morph shape read from hand-built bytes moves its edges and blends its fill colour
 * by ratio, and that an end record with fewer edges than the start is refused. MorphBody assembles
 * the tag body in order: start and end bounds, a 32-bit offset, the fill table holding both
 * colours, the start edges, then the end edges. Move and Line write the bit-level records that
 * both edge lists use.
 */
#include "swf/format/morph_shape.h"
#include "swf/format/movie_error.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using test::Bytes;
using test::cBitWriter;

// Writes a style-change record. After a 0 type bit and the 5 flag bits, the move is always written
// as 12-bit signed x and y. When flag 0x04 is set, a 1-bit fill1 index of 1 follows, which matches
// the start edges' 1 fill bit.
void Move(cBitWriter& w, unsigned flags, int32_t x, int32_t y) {
    w.UBits(0, 1);
    w.UBits(flags, 5);
    w.UBits(12, 5);
    w.SBits(x, 12);
    w.SBits(y, 12);
    if (flags & 0x04) w.UBits(1, 1);  // fill1 = 1
}

// Writes a straight edge whose width field 12 - 2 means 12 bits a coordinate; the general-line bit
// 1 makes both dx and dy follow.
void Line(cBitWriter& w, int32_t dx, int32_t dy) {
    w.UBits(1, 1);
    w.UBits(1, 1);
    w.UBits(12 - 2, 4);
    w.UBits(1, 1);
    w.SBits(dx, 12);
    w.SBits(dy, 12);
}

// A morph from a red square edge (0,0)-(100,0) to a blue one (0,200)-(400,200).
Bytes MorphBody(bool endShort) {
    cBitWriter edges;
    // The start edges use 1 fill bit and 0 line bits, just enough for the one fill index that Move
    // writes.
    edges.UBits(1, 4);
    edges.UBits(0, 4);
    Move(edges, 0x05, 0, 0);
    Line(edges, 100, 0);
    Line(edges, 0, 100);
    // Six zero bits form the end-of-shape record: a type bit of 0 and no flags.
    edges.UBits(0, 6);
    cBitWriter end;
    // The end edges carry no style bits, so their Move uses flag 0x01 alone and takes its styles
    // from the start record.
    end.UBits(0, 4);
    end.UBits(0, 4);
    Move(end, 0x01, 0, 200);
    Line(end, 400, 0);
    // Without the second line, the end record has one edge against the start's two.
    if (!endShort) Line(end, 0, 400);
    end.UBits(0, 6);

    cBitWriter styles;
    // One solid fill (type 0x00), with start colour 255,0,0,255 and end colour 0,0,255,255.
    styles.U8(1).U8(0x00).U8(255).U8(0).U8(0).U8(255).U8(0).U8(0).U8(255).U8(255);
    styles.U8(0);  // no lines
    styles.Append(edges.Data());

    cBitWriter w;
    w.Append(test::RectRecord({0, 100, 0, 100})).Append(test::RectRecord({0, 400, 200, 600}));
    // The offset is the size of the fill table and start edges, so it points just past them to the
    // end edges.
    w.U32(uint32_t(styles.Data().size())).Append(styles.Data()).Append(end.Data());
    return w.Data();
}

TEST(MorphShapeTest, InterpolatesEdgesAndColoursByRatio) {
    Bytes body = MorphBody(false);
    cReader in(body.data(), body.size());
    MorphShape morph = ReadMorphShape(in, 1, nullptr);

    // At ratio 0.5 each value is halfway. startY: 0 and 200 give 100. First x: 100 and 400 give
    // 250. Second y: 100 and 600 give 350. Red and blue: 255 * 0.5 = 127.5 is expected as 128.
    Shape half = InterpolateMorph(morph, 0.5);
    ASSERT_EQ(half.paths.size(), 1u);
    EXPECT_EQ(half.paths[0].startY, 100);
    EXPECT_EQ(half.paths[0].segments[0].x, 250);
    EXPECT_EQ(half.paths[0].segments[1].y, 350);
    EXPECT_EQ(half.fills[0].color, (Rgba{128, 0, 128, 255}));

    // At 1.0 the second segment lands on the end record's absolute point, (0,200) + (400,0) +
    // (0,400) = (400,600).
    Shape end = InterpolateMorph(morph, 1.0);
    EXPECT_EQ(end.paths[0].segments[1].x, 400);
    EXPECT_EQ(end.paths[0].segments[1].y, 600);
    EXPECT_EQ(end.fills[0].color, (Rgba{0, 0, 255, 255}));
}

TEST(MorphShapeTest, EndWithFewerEdgesIsRefused) {
    Bytes body = MorphBody(true);
    cReader in(body.data(), body.size());
    EXPECT_THROW(ReadMorphShape(in, 1, nullptr), cMovieError);
}

}  // namespace
}  // namespace swf
