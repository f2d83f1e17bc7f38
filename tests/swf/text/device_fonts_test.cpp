// Device fonts through the platform's font engine (FreeType with DejaVu
// natively, GDI under Wine): generic names, fallback, glyph outlines, caching.
#include <gtest/gtest.h>

#include "swf/text/device_fonts.h"
#include "outline_probe.h"

namespace {

using swf::cDeviceFonts;
using swf::cFont;
using swf::Glyph;

class DeviceFontsTest : public ::testing::Test {
protected:
    // Each test gets a fresh cDeviceFonts, so cached glyphs and faces never carry over between
    // tests.
    cDeviceFonts fonts{swf::OpenSystemFonts()};
};

TEST_F(DeviceFontsTest, GenericNamesGiveFontsWithOutlines) {
    // "_SANS" checks that the generic names are matched regardless of case.
    for (const char* name : {"_sans", "_serif", "_typewriter", "_SANS"}) {
        cFont* font = fonts.Find(name, false, false);
        ASSERT_NE(font, nullptr) << name;
        const auto& metrics = font->Metrics();
        EXPECT_GT(metrics.emSquare, 0) << name;
        EXPECT_GT(metrics.ascent, metrics.emSquare / 2) << name;
        EXPECT_GT(metrics.descent, 0) << name;
        const Glyph* glyph = font->GlyphFor(U'H');
        ASSERT_NE(glyph, nullptr) << name;
        EXPECT_GT(glyph->advance, metrics.emSquare / 3) << name;
        // Above the baseline (y down: negative), within the em.
        EXPECT_LT(glyph->outline.bounds.yMin, -metrics.emSquare / 2) << name;
        // The bottom must reach the baseline to within 1/50 of an em.
        EXPECT_GE(glyph->outline.bounds.yMax, -metrics.emSquare / 50) << name;
    }
}

TEST_F(DeviceFontsTest, MissingFamilyFallsBackToSans) {
    // Both an unknown name and an empty one must give the very same font object as _sans with the
    // same style.
    EXPECT_EQ(fonts.Find("No Such Family Anywhere", false, false), fonts.Find("_sans", false, false));
    EXPECT_EQ(fonts.Find("", true, false), fonts.Find("_sans", true, false));
}

TEST_F(DeviceFontsTest, OutlinesHoldTheirInsideAndTheirHoles) {
    cFont* font = fonts.Find("_sans", false, false);
    ASSERT_NE(font, nullptr);
    const Glyph* o = font->GlyphFor(U'O');
    const Glyph* l = font->GlyphFor(U'l');
    ASSERT_TRUE(o && l);
    const swf::Rect& box = o->outline.bounds;
    // The centre of the O's box lies in its counter; 1/30 of its width plus one unit in from the
    // left edge lies in its stroke.
    const double middleX = (box.xMin + box.xMax) / 2.0, middleY = (box.yMin + box.yMax) / 2.0;
    EXPECT_FALSE(InsideOutline(o->outline, middleX, middleY));               // the hole
    EXPECT_TRUE(InsideOutline(o->outline, box.xMin + box.Width() / 30.0 + 1, middleY));  // the ring
    const swf::Rect& stem = l->outline.bounds;
    EXPECT_TRUE(InsideOutline(l->outline, (stem.xMin + stem.xMax) / 2.0, (stem.yMin + stem.yMax) / 2.0));
}

TEST_F(DeviceFontsTest, GlyphsAreLoadedOnceAndMissingOnesAreNull) {
    cFont* font = fonts.Find("_sans", false, false);
    ASSERT_NE(font, nullptr);
    const Glyph* first = font->GlyphFor(U'a');
    // A second call returning the same pointer shows the glyph is cached rather than loaded again.
    EXPECT_EQ(font->GlyphFor(U'a'), first);
    // A space has an advance and no outline.
    const Glyph* space = font->GlyphFor(U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_GT(space->advance, 0);
    EXPECT_TRUE(space->outline.paths.empty());
    // Beyond any font's repertoire.
    EXPECT_EQ(font->GlyphFor(U'\U0010FFFD'), nullptr);
}

TEST_F(DeviceFontsTest, BoldIsItsOwnHeavierFace) {
    cFont* regular = fonts.Find("_sans", false, false);
    cFont* bold = fonts.Find("_sans", true, false);
    ASSERT_TRUE(regular && bold);
    // Advances are cross-multiplied by the other face's em square, so faces with different em
    // sizes compare as fractions of their own em.
    EXPECT_NE(regular, bold);
    EXPECT_GT(bold->GlyphFor(U'm')->advance * regular->Metrics().emSquare,
              regular->GlyphFor(U'm')->advance * bold->Metrics().emSquare);
}

}  // namespace
