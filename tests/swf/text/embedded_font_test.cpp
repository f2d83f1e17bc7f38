// A movie's own font: lookups by code and index, kerning, damaged tables.
#include <gtest/gtest.h>

#include "swf/text/embedded_font.h"

namespace {

using swf::cEmbeddedFont;
using swf::EmbeddedFontData;

EmbeddedFontData TwoGlyphs() {
    EmbeddedFontData data;
    data.name = "Clock";
    data.metrics.emSquare = 20480;
    data.glyphs.resize(3);
    data.glyphs[0].advance = 100;
    data.glyphs[1].advance = 200;
    data.glyphs[2].advance = 300;
    // A damaged table names 'A' twice: the first one counts.
    data.codes = {U'A', U'\u00e9', U'A'};
    data.kerning[{U'A', U'\u00e9'}] = -40;
    return data;
}

TEST(EmbeddedFont, FindsGlyphsByCodeAndByIndex) {
    cEmbeddedFont font(TwoGlyphs());
    EXPECT_EQ(font.GlyphFor(U'A')->advance, 100);
    EXPECT_EQ(font.GlyphFor(U'\u00e9')->advance, 200);
    EXPECT_EQ(font.GlyphFor(U'B'), nullptr);
    EXPECT_EQ(font.GlyphAt(2)->advance, 300);
    EXPECT_EQ(font.GlyphAt(3), nullptr);
    EXPECT_EQ(font.Kerning(U'A', U'\u00e9'), -40);
    EXPECT_EQ(font.Kerning(U'\u00e9', U'A'), 0);
    EXPECT_EQ(font.Metrics().emSquare, 20480);
}

TEST(EmbeddedFont, RefusesTablesOfDifferentLengths) {
    EmbeddedFontData data = TwoGlyphs();
    data.codes.pop_back();
    EXPECT_THROW(cEmbeddedFont{std::move(data)}, std::invalid_argument);
}

}  // namespace
