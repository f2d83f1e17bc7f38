// Glyphs and underlines as draw commands, and static text records placed.
#include <gtest/gtest.h>

#include "swf/text/static_text.h"
#include "swf/text/text_drawing.h"

namespace {

using swf::ColorTransform;
using swf::Matrix;
using swf::Rgba;

TEST(TextDrawing, GlyphsBecomeScaledMovedAndColouredShapes) {
    swf::Shape outline;
    const Rgba red{255, 0, 0, 255};
    swf::Underline underline{40, 440, 400, 20, red};
    swf::cTextDrawing drawing({{&outline, 40, 360, 0.4, red}}, {underline});
    swf::DrawList list;
    const Matrix toSurface{0.05, 0, 0, 0.05, 10, 20};  // twips to pixels, moved
    ColorTransform halfAlpha;
    halfAlpha.aMult = 128;
    drawing.AppendTo(list, toSurface, halfAlpha);

    ASSERT_EQ(list.commands.size(), 2u);
    const swf::DrawCommand& glyph = list.commands[0];
    EXPECT_EQ(glyph.shape, &outline);
    // Em unit (1000, -500) lies at twips (440, 160), pixels (32, 28).
    const Matrix& m = glyph.matrix;
    EXPECT_NEAR(m.a * 1000 + m.c * -500 + m.tx, 32, 1e-9);
    EXPECT_NEAR(m.b * 1000 + m.d * -500 + m.ty, 28, 1e-9);
    // The black outline comes out in the glyph's colour, at half alpha.
    EXPECT_EQ(glyph.colorTransform.Apply({0, 0, 0, 255}), (Rgba{255, 0, 0, 127}));

    const swf::DrawCommand& bar = list.commands[1];
    ASSERT_NE(bar.shape, nullptr);
    EXPECT_EQ(bar.shape->bounds.xMin, 40);
    EXPECT_EQ(bar.shape->bounds.xMax, 440);
    EXPECT_EQ(bar.shape->bounds.yMax, 420);
    EXPECT_EQ(bar.shape->fills.at(0).color, red);
    EXPECT_EQ(bar.matrix, toSurface);
}

TEST(StaticText, RecordsPlaceGlyphsByIndexWithTheirOwnAdvances) {
    swf::EmbeddedFontData data;
    data.metrics.emSquare = 20480;
    data.glyphs.resize(2);
    data.codes = {U'a', U'b'};
    for (swf::Glyph& g : data.glyphs) g.outline.paths.resize(1);
    const swf::cEmbeddedFont font(std::move(data));

    swf::StaticTextRecord record;
    record.font = &font;
    record.color = {0, 0, 255, 255};
    record.x = 100;
    record.y = 500;
    record.height = 400;
    // Index 7 lies past the table: nothing drawn, its advance kept.
    record.entries = {{1, 150}, {7, 90}, {0, 120}};
    const auto placed = swf::PlaceStaticText({record});
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].outline, &font.GlyphAt(1)->outline);
    EXPECT_DOUBLE_EQ(placed[1].x, 100 + 150 + 90);
    EXPECT_DOUBLE_EQ(placed[1].y, 500);
    EXPECT_DOUBLE_EQ(placed[1].scale, 400.0 / 20480);
    EXPECT_EQ(placed[1].color, record.color);
}

}  // namespace
