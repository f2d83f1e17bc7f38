/*
 * Tests ReadShapeWithStyle on shapes written bit by bit. The inputs include fill tables,
 * style-change records that move the pen or pick fills, straight and curved edges, and a NewStyles
 * table in mid-shape. ReadShapeTag skips the character id and reads the bounds before the styles,
 * so tests can pass whole tag bodies. The shape comes back as ShapePath entries with absolute
 * points and fill indices into one growing fills table. Damaged input throws cMovieError.
 */
#include "swf/format/movie_error.h"
#include "swf/format/records.h"
#include "swf/format/shape_records.h"
#include "swf/support/swf_writer.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using test::Bytes;
using test::cBitWriter;

Shape ReadShapeTag(const Bytes& body, int version) {
    cReader in(body.data(), body.size());
    // Skips the character id.
    in.U16();
    Shape shape;
    shape.bounds = ReadRect(in);
    // Version 4 bodies carry a second rectangle and one more byte before the style tables.
    if (version == 4) {
        ReadRect(in);
        in.U8();
    }
    ReadShapeWithStyle(in, StyleContext{version, nullptr}, shape);
    return shape;
}

TEST(ShapeRecordsTest, RectangleBecomesOneClosedPathWithItsFill) {
    for (int version : {1, 3, 4}) {
        Bytes body = test::RectangleShape(1, {100, 300, 200, 500}, {10, 20, 30, 128}, version);
        Shape shape = ReadShapeTag(body, version);
        ASSERT_EQ(shape.fills.size(), 1u) << version;
        // Below version 3 colours are stored without alpha, so alpha reads as 255; versions 3 and
        // 4 keep the written 128.
        EXPECT_EQ(shape.fills[0].color, (Rgba{10, 20, 30, uint8_t(version >= 3 ? 128 : 255)}));
        ASSERT_EQ(shape.paths.size(), 1u);
        const ShapePath& path = shape.paths[0];
        // Index 0 means no fill, and fill1 1 is the first entry of the table.
        EXPECT_EQ(path.fill0, 0u);
        EXPECT_EQ(path.fill1, 1u);
        EXPECT_EQ(path.startX, 100);
        EXPECT_EQ(path.startY, 200);
        ASSERT_EQ(path.segments.size(), 4u);
        // The corners run (300,200), (300,500), (100,500), then back to the start at (100,200).
        EXPECT_EQ(path.segments[0].x, 300);
        EXPECT_EQ(path.segments[1].y, 500);
        EXPECT_EQ(path.segments[3].x, 100);
        EXPECT_EQ(path.segments[3].y, 200);
    }
}

// Writes a style-change record: move to (x, y) and set fill0.
void StyleChange(cBitWriter& w, unsigned flags, int32_t x, int32_t y, uint32_t fill0, unsigned fillBits) {
    // Flag 0x01 writes a move with 12-bit coordinates, and flag 0x02 writes fill0 in fillBits
    // bits. Any other flag writes nothing further.
    w.UBits(0, 1);
    w.UBits(flags, 5);
    if (flags & 0x01) {
        w.UBits(12, 5);
        w.SBits(x, 12);
        w.SBits(y, 12);
    }
    if (flags & 0x02) w.UBits(fill0, fillBits);
}

TEST(ShapeRecordsTest, NewStylesIndexAfterTheTableSoFarAndCurvesKeepTheirControlPoint) {
    cBitWriter w;
    // Two solid fills, no lines; 2 fill bits, 0 line bits.
    w.U8(2).U8(0).U8(1).U8(2).U8(3).U8(0).U8(4).U8(5).U8(6).U8(0);
    w.UBits(2, 4);
    w.UBits(0, 4);
    // Moves to (0,0) and selects fill0 = 2 in two bits.
    StyleChange(w, 0x03, 0, 0, 2, 2);
    // Curve: control (+100, 0), anchor (+0, +100).
    w.UBits(1, 1);
    w.UBits(0, 1);
    // The stored width 6 means 8-bit fields, in the order control dx, control dy, anchor dx,
    // anchor dy.
    w.UBits(8 - 2, 4);
    w.SBits(100, 8);
    w.SBits(0, 8);
    w.SBits(0, 8);
    w.SBits(100, 8);
    // NewStyles with one fill; then fill0 = 1 of the new table, 3 = none.
    w.UBits(0, 1);
    // Flag 0x10 starts a new style table, which is followed by its own fill and line bit counts.
    w.UBits(0x10, 5);
    w.U8(1).U8(0).U8(7).U8(8).U8(9).U8(0);
    w.UBits(2, 4);
    w.UBits(0, 4);
    // Index 1 of the new table is stored as 3, because it is appended after the two earlier fills.
    StyleChange(w, 0x02, 0, 0, 1, 2);
    w.UBits(1, 1);
    w.UBits(1, 1);
    // Width 0 means 2-bit fields. The general bit is 0 and the vertical bit is 1, so only dy = -1
    // follows, taking y from 100 to 99.
    w.UBits(0, 4);
    w.UBits(0, 1);
    w.UBits(1, 1);  // vertical
    w.SBits(-1, 2);
    // Index 3 is past the new one-entry table and is read as no fill.
    StyleChange(w, 0x02, 0, 0, 3, 2);
    w.UBits(1, 1);
    w.UBits(1, 1);
    w.UBits(0, 4);
    w.UBits(0, 1);
    w.UBits(0, 1);  // horizontal
    w.SBits(1, 2);
    w.UBits(0, 6);

    Bytes bytes = w.Data();
    cReader in(bytes.data(), bytes.size());
    Shape shape;
    ReadShapeWithStyle(in, StyleContext{2, nullptr}, shape);
    // The fills table keeps the two old fills, and the new fill is appended as the third.
    ASSERT_EQ(shape.fills.size(), 3u);
    EXPECT_EQ(shape.fills[2].color, (Rgba{7, 8, 9, 255}));
    ASSERT_EQ(shape.paths.size(), 3u);
    EXPECT_EQ(shape.paths[0].fill0, 2u);
    ASSERT_TRUE(shape.paths[0].segments[0].curve);
    EXPECT_EQ(shape.paths[0].segments[0].controlX, 100);
    EXPECT_EQ(shape.paths[0].segments[0].controlY, 0);
    EXPECT_EQ(shape.paths[0].segments[0].x, 100);
    EXPECT_EQ(shape.paths[0].segments[0].y, 100);
    EXPECT_EQ(shape.paths[1].fill0, 3u);  // the new table's first fill
    EXPECT_EQ(shape.paths[1].startX, 100);
    EXPECT_EQ(shape.paths[1].segments[0].y, 99);
    EXPECT_EQ(shape.paths[2].fill0, 0u);  // beyond the new table: no fill
}

TEST(ShapeRecordsTest, DamagedShapesAreRefused) {
    struct Case {
        const char* name;
        Bytes body;
    } cases[] = {
        {"an edge's bit field past the end", [] {
             cBitWriter w;
             w.U16(1).Append(test::RectRecord({0, 1, 0, 1})).U8(0).U8(0);
             // These eight zero bits are the 4-bit fill and line bit counts.
             w.UBits(0, 8);
             // 0x3D is 111101: an edge bit, a straight bit, and a width of 15, meaning 17 bits a
             // coordinate.
             w.UBits(0x3D, 6);  // edge, straight, 17 bits a coordinate
             w.UBits(1, 1);
             w.SBits(5, 9);  // 8 of the 17 bits missing
             return w.Data();
         }()},
        {"fill count beyond the data", [] {
             cBitWriter w;
             // A count byte of 0xFF escapes to the 16-bit count that follows, and 65535 fills
             // cannot fit in the remaining bytes.
             w.U16(1).Append(test::RectRecord({0, 1, 0, 1})).U8(0xFF).U16(0xFFFF).U8(0);
             return w.Data();
         }()},
        {"unknown fill type", [] {
             cBitWriter w;
             // 0x77 is not a fill type the reader knows.
             w.U16(1).Append(test::RectRecord({0, 1, 0, 1})).U8(1).U8(0x77).U8(0).U8(0).U8(0);
             return w.Data();
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(ReadShapeTag(c.body, 3), cMovieError) << c.name;
    }
}

}  // namespace
}  // namespace swf
