// Layout of styled text in a field's frame, with a font of round numbers
// (fake_font.h): at 20 pixels letters advance 200 twips, spaces 100, lines
// are 320 up and 80 down, and the text starts 40 twips inside the frame.
#include <gtest/gtest.h>

#include "swf/text/text_layout.h"
#include "fake_font.h"

namespace {

using swf::AutoSize;
using swf::StyledText;
using swf::TextAlign;
using swf::TextBox;
using swf::TextFormat;
using swf::TextLayout;

// Every layout in these tests uses the one fake font the fixture holds. Positions therefore depend
// only on the format's size and the frame, never on which format asked for the font.
class TextLayoutTest : public ::testing::Test {
protected:
    TextFormat Format() const {
        TextFormat format;
        format.size = 20;
        return format;
    }

    TextLayout Lay(const StyledText& text, TextBox box) {
        // The lookup ignores the format and always returns the fixture's font. The lambda captures
        // this, so it must not outlive the fixture.
        return swf::LayOutText(text, box, [this](const TextFormat&) { return &font_; });
    }

    TextLayout Lay(const std::u32string& text, TextBox box, const TextFormat& format) {
        return Lay(StyledText{{text, format}}, box);
    }

    // Bounds are xMin, xMax, yMin, yMax in twips. After the 40-twip gutter on each side, Box(1080)
    // leaves exactly 1000 twips for text, which is five letters.
    static TextBox Box(int32_t width, bool wrap = false) {
        TextBox box;
        box.bounds = {0, width, 0, 2000};
        box.wordWrap = wrap;
        return box;
    }

    // Spaces and glyphs that draw nothing add no entry, so the list holds one x per drawn glyph,
    // in layout order.
    static std::vector<double> Xs(const TextLayout& layout) {
        std::vector<double> xs;
        for (const auto& g : layout.glyphs) xs.push_back(g.x);
        return xs;
    }

    cFakeFont font_;
};

TEST_F(TextLayoutTest, OneLineSitsInsideTheGutter) {
    TextFormat format = Format();
    format.color = {10, 20, 30, 255};
    const TextLayout layout = Lay(U"ab", Box(2000), format);
    // 'b' follows 'a' by one 200-twip advance. The baseline is the 40-twip gutter plus the
    // 320-twip ascent.
    EXPECT_EQ(Xs(layout), (std::vector<double>{40, 240}));
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.lines[0].baseline, 360);
    EXPECT_DOUBLE_EQ(layout.glyphs[0].y, 360);
    EXPECT_DOUBLE_EQ(layout.glyphs[0].scale, 0.4);
    EXPECT_EQ(layout.glyphs[1].color, format.color);
    // textWidth and textHeight are in pixels: 400 twips wide and 320 + 80 twips tall both come to
    // 20.
    EXPECT_DOUBLE_EQ(layout.textWidth, 20);
    EXPECT_DOUBLE_EQ(layout.textHeight, 20);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLine) {
    struct Case {
        TextAlign align;
        double firstX;
    };
    // 1920 twips available, 400 used.
    for (const Case& c : {Case{TextAlign::Left, 40}, Case{TextAlign::Right, 1560}, Case{TextAlign::Center, 800},
                          Case{TextAlign::Justify, 40}}) {
        // With 1920 twips available and 400 used, Right gives 40 + 1920 - 400 = 1560 and Center
        // gives 40 + (1920 - 400) / 2 = 800. Justify matches Left because a single line is also
        // the last line.
        TextFormat format = Format();
        format.align = c.align;
        EXPECT_DOUBLE_EQ(Lay(U"ab", Box(2000), format).glyphs[0].x, c.firstX) << int(c.align);
    }
}

TEST_F(TextLayoutTest, AdvancesAndLineMetricsAreWholeTwips) {
    // At 13.3 pixels a unit is 0.266 twips: letters 133, spaces 66.5 cut to
    // 66; ascent 212.8 and descent 53.2 cut to 212 and 53.
    TextFormat format = Format();
    format.size = 13.3;
    format.leading = 3;
    const TextLayout one = Lay(U"a  a", Box(2000), format);
    EXPECT_EQ(Xs(one), (std::vector<double>{40, 40 + 133 + 66 + 66}));
    EXPECT_DOUBLE_EQ(one.lines[0].baseline, 40 + 212);
    // Scripts see whole pixels: 398 twips wide; one line is 265 tall plus
    // its leading, two lines leave out the last one's.
    EXPECT_DOUBLE_EQ(one.textWidth, 19);
    // 398 twips is 19.9 pixels and 325 twips is 16.25; both are cut down. Two lines are 265 + 60 +
    // 265 = 590 twips, or 29.5 pixels, cut to 29.
    EXPECT_DOUBLE_EQ(one.textHeight, 16);
    EXPECT_DOUBLE_EQ(Lay(U"a\ra", Box(2000), format).textHeight, 29);
}

TEST_F(TextLayoutTest, TrailingSpacesCountOnlyInLeftAlignedText) {
    struct Case {
        TextAlign align;
        double textWidth;
    };
    for (const Case& c : {Case{TextAlign::Left, 25}, Case{TextAlign::Right, 15}, Case{TextAlign::Center, 15},
                          Case{TextAlign::Justify, 15}}) {
        TextFormat format = Format();
        format.align = c.align;
        TextBox box = Box(2000);
        box.autoSize = AutoSize::Left;
        // " a  " measures 100 + 200 + 200 = 500 twips (25 px) with its trailing spaces and 300
        // twips (15 px) without them. AutoSize::Left shrinks the frame to that width plus the two
        // 40-twip gutters.
        const TextLayout layout = Lay(U" a  ", box, format);
        EXPECT_DOUBLE_EQ(layout.textWidth, c.textWidth) << int(c.align);
        EXPECT_EQ(layout.bounds.Width(), c.textWidth * 20 + 80) << int(c.align);
    }
}

TEST_F(TextLayoutTest, WordWrapBreaksAfterSpacesAndInsideLongWords) {
    // 1000 twips available: "aa aa " fits, and left-aligned it measures
    // its trailing space too.
    const TextLayout words = Lay(U"aa aa aa", Box(1080, true), Format());
    ASSERT_EQ(words.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(words.lines[0].width, 1000);
    // Six letters give six entries. The first space fills 440 to 540, and the trailing space ends
    // the first line at 1040, which makes its width 1000.
    EXPECT_EQ(Xs(words), (std::vector<double>{40, 240, 540, 740, 40, 240}));
    // The second line sits one line height lower, 320 + 80 = 400 twips.
    EXPECT_DOUBLE_EQ(words.glyphs[4].y, 360 + 400);

    const TextLayout word = Lay(U"aaaaaaa", Box(1080, true), Format());
    ASSERT_EQ(word.lines.size(), 2u);
    // Seven letters need 1400 twips, so the break falls inside the word after five letters (1000
    // twips), and glyph 5 opens the second line.
    EXPECT_DOUBLE_EQ(word.glyphs[5].x, 40);

    // Each wrapped line measures its own glyphs, not those of the lines before.
    EXPECT_DOUBLE_EQ(words.lines[1].width, 400);
    // textWidth follows the widest line: 1000 twips, or 50 pixels.
    EXPECT_DOUBLE_EQ(words.textWidth, 50);

    // Without word wrap the line runs on past the frame.
    EXPECT_EQ(Lay(U"aa aa aa", Box(1080), Format()).lines.size(), 1u);
}

TEST_F(TextLayoutTest, JustifySpreadsWrappedLinesButNotTheLast) {
    TextFormat format = Format();
    format.align = TextAlign::Justify;
    const TextLayout layout = Lay(U"aa aa aa", Box(1080, true), format);
    // Without its trailing space the first line is 900 twips wide, which leaves 100 spare. The one
    // gap between words takes all of it, so the third letter moves from 540 to 640, while the last
    // line stays left.
    EXPECT_EQ(Xs(layout), (std::vector<double>{40, 240, 640, 840, 40, 240}));
}

TEST_F(TextLayoutTest, MarginsAndIndentsShiftAndNarrowLines) {
    TextFormat format = Format();
    format.leftMargin = 10;
    format.blockIndent = 2;
    format.indent = 5;
    format.rightMargin = 3;
    // First line: 40 + 17 px; available 2000 - 80 - 340 - 60 = 1520 (7 letters).
    // Later lines: 40 + 12 px; available 1620 (8 letters).
    const TextLayout layout = Lay(std::u32string(20, U'a'), Box(2000, true), format);
    // The 20 letters split 7, 8 and 5, so glyphs 7 and 15 open the second and third lines.
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(layout.glyphs[0].x, 380);
    EXPECT_DOUBLE_EQ(layout.glyphs[7].x, 280);
    EXPECT_DOUBLE_EQ(layout.glyphs[15].x, 280);
}

TEST_F(TextLayoutTest, ANegativeIndentPullsTheFirstLineNoFurtherThanTheOthers) {
    TextFormat format = Format();
    format.leftMargin = 2;
    format.indent = -30;
    const TextLayout layout = Lay(std::u32string(12, U'a'), Box(2000, true), format);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.glyphs[0].x, 80);
    EXPECT_DOUBLE_EQ(layout.glyphs[9].x, 80);
}

TEST_F(TextLayoutTest, ParagraphsLeadingAndAnEmptyLastLine) {
    TextFormat format = Format();
    format.leading = 4;
    // A 4-pixel leading adds 80 twips, so lines step down by 480. The closing "\n" also ends a
    // paragraph and leaves an empty third line with no glyphs.
    const TextLayout layout = Lay(U"a\rb\n", Box(2000), format);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(layout.lines[1].top, 40 + 480);
    EXPECT_DOUBLE_EQ(layout.lines[2].top, 40 + 960);
    EXPECT_EQ(layout.glyphs.size(), 2u);
    // textHeight counts three 400-twip lines plus only the two leadings between them: 1360 twips,
    // which is 68 pixels.
    EXPECT_DOUBLE_EQ(layout.textHeight, (3 * 400 + 2 * 80) / 20.0);
}

TEST_F(TextLayoutTest, TheTallestStyleSetsTheBaseline) {
    TextFormat big = Format();
    big.size = 40;
    // At size 40 the ascent is 640 twips, and the whole line uses it, so the small 'a' drops to
    // the same baseline. The line is 640 + 160 = 800 twips, or 40 pixels, and 'b' still starts
    // after 'a''s 200-twip advance.
    const TextLayout layout = Lay(StyledText{{U"a", Format()}, {U"b", big}}, Box(2000));
    EXPECT_DOUBLE_EQ(layout.glyphs[0].y, 40 + 640);
    EXPECT_DOUBLE_EQ(layout.glyphs[1].y, 40 + 640);
    EXPECT_DOUBLE_EQ(layout.glyphs[1].x, 240);
    EXPECT_DOUBLE_EQ(layout.textHeight, 40);
}

TEST_F(TextLayoutTest, AutoSizeFitsTheFrame) {
    struct Case {
        AutoSize autoSize;
        bool wrap;
        swf::Rect bounds;
        double firstX;
    };
    // Frame 1000..3000; "ab" is 400 twips, the frame it needs 480 by 480.
    const Case cases[] = {
        {AutoSize::None, false, {1000, 3000, 0, 2000}, 1040},
        {AutoSize::Left, false, {1000, 1480, 0, 480}, 1040},
        {AutoSize::Right, false, {2520, 3000, 0, 480}, 2560},
        {AutoSize::Center, false, {1760, 2240, 0, 480}, 1800},
        {AutoSize::Left, true, {1000, 3000, 0, 480}, 1040},
    };
    // "ab" needs a frame of 400 + 80 by 400 + 80 twips. Left keeps xMin, Right keeps xMax (3000 -
    // 480 = 2520), and Center keeps the middle (2000 ± 240). With word wrap only the height
    // follows the text. The first glyph sits 40 twips inside the new xMin.
    for (const Case& c : cases) {
        TextBox box;
        box.bounds = {1000, 3000, 0, 2000};
        box.autoSize = c.autoSize;
        box.wordWrap = c.wrap;
        const TextLayout layout = Lay(U"ab", box, Format());
        EXPECT_EQ(layout.bounds.xMin, c.bounds.xMin) << int(c.autoSize) << c.wrap;
        EXPECT_EQ(layout.bounds.xMax, c.bounds.xMax) << int(c.autoSize) << c.wrap;
        EXPECT_EQ(layout.bounds.yMax, c.bounds.yMax) << int(c.autoSize) << c.wrap;
        EXPECT_DOUBLE_EQ(layout.glyphs[0].x, c.firstX) << int(c.autoSize) << c.wrap;
    }
}

TEST_F(TextLayoutTest, KerningOnlyWhenTheFormatAsks) {
    TextFormat format = Format();
    EXPECT_DOUBLE_EQ(Lay(U"ab", Box(2000), format).glyphs[1].x, 240);
    format.kerning = true;
    // With kerning on, 'b' moves 40 twips closer to 'a'.
    EXPECT_DOUBLE_EQ(Lay(U"ab", Box(2000), format).glyphs[1].x, 200);
}

TEST_F(TextLayoutTest, UnderlinesJoinAcrossTheRun) {
    TextFormat underlined = Format();
    underlined.underline = true;
    // One segment spans 'a', the space and 'b' (200 + 100 + 200 twips, from 40 to 540). It stops
    // where the plain "c" run begins.
    const TextLayout layout = Lay(StyledText{{U"a b", underlined}, {U"c", Format()}}, Box(2000));
    ASSERT_EQ(layout.underlines.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.underlines[0].left, 40);
    EXPECT_DOUBLE_EQ(layout.underlines[0].right, 540);
    EXPECT_GT(layout.underlines[0].top, 360);
}

TEST_F(TextLayoutTest, MissingGlyphsAndFontsDrawNothing) {
    // '?' draws nothing and takes no advance, so 'b' lands where it would if it followed 'a'
    // directly.
    const TextLayout layout = Lay(U"a?b", Box(2000), Format());
    EXPECT_EQ(Xs(layout), (std::vector<double>{40, 240}));
    // A lookup that finds no font still yields a layout, with no glyphs and zero width. Empty text
    // yields no lines at all, unlike the empty last line that follows a "\n".
    const TextLayout none = swf::LayOutText(StyledText{{U"ab\r", Format()}}, Box(2000),
                                            [](const TextFormat&) { return nullptr; });
    EXPECT_TRUE(none.glyphs.empty());
    EXPECT_DOUBLE_EQ(none.textWidth, 0);
    EXPECT_TRUE(Lay(StyledText{}, Box(2000)).lines.empty());
}

}  // namespace
