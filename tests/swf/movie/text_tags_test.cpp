// Fonts, static text and text fields from their tags: what the characters
// hold, the draw commands they give, and damaged tags.
#include "swf/format/movie_error.h"
#include "swf/movie/movie_fixture.h"
#include "swf/movie/text_characters.h"
#include "swf/support/font_writer.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using test::Bytes;
using test::cBitWriter;
using test::cSwfWriter;
using test::Placement;

// Tag codes of the SWF font and text tags; PlaceObject2 is written as 26 inline below.
constexpr uint16_t tagDefineFontCode = 10, tagDefineFontInfoCode = 13, tagDefineText2Code = 33,
                   tagDefineEditTextCode = 37, tagDefineFont2Code = 48, tagDefineFont3Code = 75;

// "A" is a 500-unit square advancing 600, "B" a 300-unit one advancing 400;
// "AB" kerns by -50.
test::FontSpec TwoGlyphFont() {
    test::FontSpec font;
    font.bold = true;
    // Codes map glyph index 0 to 'A' and 1 to 'B'. GlyphFor and Kerning look glyphs up by these
    // codes, not by index.
    font.codes = {'A', 'B'};
    font.glyphs = {test::SquareGlyph(500), test::SquareGlyph(300)};
    font.advances = {600, 400};
    font.kerning = {{'A', 'B', -50}};
    return font;
}

// The kind is only reported through EXPECT_TRUE, and the font is returned by reference so tests
// can call its accessors.
cEmbeddedFont& FontIn(const test::cMovieFixture& movie, uint16_t id) {
    const Character* c = movie.Movie().Find(id);
    EXPECT_TRUE(c && c->kind == CharacterKind::Font);
    return *static_cast<const FontCharacter*>(c)->font;
}

DrawList Draw(const test::cMovieFixture& movie) {
    DrawList list;
    // Draws the root at the identity matrix. The const_cast is needed because Root() is non-const
    // while tests hold the fixture as const.
    AppendDrawCommands(const_cast<test::cMovieFixture&>(movie).Root(), Matrix(), list);
    return list;
}

// Returns the cMovieError message, or an empty string when the movie loads. Other exception types
// are not caught here.
std::string RefusalOf(const Bytes& bytes) {
    try {
        LoadMovie(bytes);
    } catch (const cMovieError& e) {
        return e.what();
    }
    return "";
}

TEST(TextTagsTest, DefineFont2And3ReadGlyphsCodesAndLayout) {
    for (uint16_t tag : {tagDefineFont2Code, tagDefineFont3Code}) {
        cSwfWriter w;
        // One font body serves both tags. The checks show only the em square differs: 1024 for
        // DefineFont2, 20 * 1024 = 20480 for DefineFont3.
        w.Tag(tag, test::DefineFont2Body(TwoGlyphFont()), true);
        w.ShowFrame();
        test::cMovieFixture movie(w.Finish());
        cEmbeddedFont& font = FontIn(movie, 1);
        EXPECT_EQ(font.Name(), "Clock");
        EXPECT_TRUE(font.Bold());
        EXPECT_FALSE(font.Italic());
        EXPECT_EQ(font.Metrics().emSquare, tag == tagDefineFont3Code ? 20480 : 1024);
        EXPECT_EQ(font.Metrics().ascent, 800);
        EXPECT_EQ(font.Metrics().descent, 200);
        const Glyph* b = font.GlyphFor(U'B');
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->advance, 400);
        // SquareGlyph(300) yields bounds that reach 300 on x and -300 on y.
        EXPECT_EQ(b->outline.bounds.yMin, -300);
        EXPECT_EQ(b->outline.bounds.xMax, 300);
        ASSERT_EQ(b->outline.paths.size(), 1u);
        // The glyph's single path fills with style 1 on its fill0 side.
        EXPECT_EQ(b->outline.paths[0].fill0, 1u);
        EXPECT_EQ(font.Kerning(U'A', U'B'), -50);
    }
}

TEST(TextTagsTest, DefineFontInfoGivesAnOldFontItsCodesAndName) {
    // DefineFont: the offset table, then the glyphs.
    const Bytes a = test::SquareGlyph(500), b = test::SquareGlyph(300);
    // Two U16 offsets take 4 bytes, so glyph a starts at 4 and glyph b at 4 + a.size().
    Bytes font = cBitWriter().U16(5).U16(4).U16(uint16_t(4 + a.size())).Append(a).Append(b).Data();
    // Font 5, a 4-byte name, then a flag byte that makes the font italic (checked below) and gives
    // two-byte codes. 'x' goes to glyph 0 and 'y' to glyph 1.
    Bytes info = cBitWriter().U16(5).U8(4).Append({'O', 'l', 'd', 'y'}).U8(0x04 | 0x01).U16('x').U16('y').Data();
    cSwfWriter w;
    w.Tag(tagDefineFontCode, font).Tag(tagDefineFontInfoCode, info).ShowFrame();
    test::cMovieFixture movie(w.Finish());
    cEmbeddedFont& f = FontIn(movie, 5);
    EXPECT_EQ(f.Name(), "Oldy");
    EXPECT_TRUE(f.Italic());
    ASSERT_NE(f.GlyphFor(U'y'), nullptr);
    EXPECT_EQ(f.GlyphFor(U'y')->outline.bounds.xMax, 300);
    // The codes come only from DefineFontInfo, so a code it never listed finds no glyph.
    EXPECT_EQ(f.GlyphFor(U'A'), nullptr);
}

TEST(TextTagsTest, StaticTextDrawsItsGlyphsInTheirColours) {
    cSwfWriter w;
    w.Tag(tagDefineFont2Code, test::DefineFont2Body(TwoGlyphFont()), true);
    test::TextRecordSpec first;
    first.font = 1;
    first.height = 1024;  // one twip per em unit
    first.color = Rgba{255, 0, 0, 255};
    first.x = 100;
    first.y = 800;
    first.glyphs = {{0, 600}, {1, 400}};
    // The second record sets no font, height or position, so it carries on from the first record's
    // font and pen.
    test::TextRecordSpec second;  // goes on after the first, in its font
    second.color = Rgba{0, 0, 255, 128};
    // Glyph 9 draws nothing, yet its 500 advance still moves the pen.
    second.glyphs = {{9, 500}, {0, 600}};  // index 9 lies past the table
    w.Tag(tagDefineText2Code, test::DefineText2Body(2, {0, 3000, 0, 1000}, {first, second}), true);
    // Placing the text at (1000, 2000) offsets every glyph by that much.
    w.Tag(26, test::PlaceObject2(Placement::New(1, 2).At(Matrix{1, 0, 0, 1, 1000, 2000})));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    const DrawList list = Draw(movie);
    ASSERT_EQ(list.commands.size(), 3u);
    // Pen x starts at 1000 + 100 = 1100 for A, then moves +600 to 1700 for B. It then moves +400
    // to 2100, skips glyph 9 with +500 to 2600, and draws A there, so three commands.
    const double xs[] = {1100, 1700, 2600};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(list.commands[i].matrix.tx, xs[i]) << i;
        // Every glyph sits on baseline y 800 shifted by the placement's 2000.
        EXPECT_DOUBLE_EQ(list.commands[i].matrix.ty, 2800) << i;
        // A height of 1024 on a 1024 em square scales by 1.
        EXPECT_DOUBLE_EQ(list.commands[i].matrix.a, 1) << i;
    }
    // Applying the transform to an all-zero colour yields the record's colour, so the text colour
    // travels in the transform.
    EXPECT_EQ(list.commands[0].colorTransform.Apply({}), (Rgba{255, 0, 0, 255}));
    // The second record's alpha 128 is kept in its transform too.
    EXPECT_EQ(list.commands[2].colorTransform.Apply({}), (Rgba{0, 0, 255, 128}));
}

TEST(TextTagsTest, EditTextLaysOutItsTextInTheFieldsFont) {
    struct Case {
        const char* name;
        test::EditTextFields field;
        size_t glyphs;
    };
    test::EditTextFields embedded;
    embedded.font = 1;
    // With outlines on and font 1 embedded, each of the 4 characters of "ABBA" lays out as one
    // glyph.
    embedded.useOutlines = true;
    embedded.text = "ABBA";
    embedded.variable = "clock";
    // Copied from embedded, so only html and text differ. After the markup, only "A" and "B"
    // remain to lay out: 2 glyphs.
    test::EditTextFields html = embedded;
    html.html = true;
    // The movie's one "Clock" is bold: the plain A falls back to it.
    html.text = "<p align=\"right\">A<b>B</b></p>";
    test::EditTextFields device;
    // Eight characters of "Hi there" are expected to lay out as seven glyphs.
    device.font = 3;  // a font without glyphs names a device font
    device.text = "Hi there";
    device.border = true;
    const Case cases[] = {{"embedded", embedded, 4}, {"html", html, 2}, {"device", device, 7}};
    for (const Case& c : cases) {
        cSwfWriter w;
        w.Tag(tagDefineFont2Code, test::DefineFont2Body(TwoGlyphFont()), true);
        test::FontSpec deviceFont;
        deviceFont.id = 3;
        deviceFont.name = "_sans";
        // With layout off the font carries no glyphs. Field 3 then names the device font "_sans".
        deviceFont.layout = false;
        w.Tag(tagDefineFont2Code, test::DefineFont2Body(deviceFont), true);
        // Each case builds the same two fonts, so only the field differs between runs.
        w.Tag(tagDefineEditTextCode, test::DefineEditTextBody(c.field), true);
        w.Tag(26, test::PlaceObject2(Placement::New(1, 2)));
        w.ShowFrame();
        test::cMovieFixture movie(w.Finish());
        const Character* character = movie.Movie().Find(2);
        ASSERT_TRUE(character && character->kind == CharacterKind::EditText) << c.name;
        const auto& edit = static_cast<const EditTextCharacter&>(*character);
        EXPECT_EQ(edit.variable, c.field.variable) << c.name;
        EXPECT_EQ(edit.field->Layout().glyphs.size(), c.glyphs) << c.name;
        // The frame (with a border), then the glyphs, which fit it unclipped.
        const DrawList list = Draw(movie);
        // A border adds one shape command, drawn before the glyphs.
        const size_t frame = c.field.border ? 1 : 0;
        ASSERT_EQ(list.commands.size(), frame + c.glyphs) << c.name;
        // Every command must be a Shape: a field whose glyphs fit adds no mask or layer.
        for (const DrawCommand& command : list.commands) EXPECT_EQ(command.kind, DrawCommand::Kind::Shape) << c.name;
    }
}

// The layout's indent is signed; scripts see it in whole pixels.
TEST(TextTagsTest, EditTextIndentIsSignedWholePixels) {
    // Indent twips divided by 20 and rounded: -196 is -9.8, giving -10, and 50 is 2.5, giving 3.
    // -32760 gives -1638 only if read signed; as unsigned it would be 32776.
    for (auto [twips, pixels] : {std::pair{int16_t(-32760), -1638.0}, {int16_t(-196), -10.0}, {int16_t(50), 3.0}}) {
        test::EditTextFields field;
        field.indent = twips;
        cSwfWriter w;
        w.Tag(tagDefineEditTextCode, test::DefineEditTextBody(field), true);
        w.ShowFrame();
        test::cMovieFixture movie(w.Finish());
        const Character* character = movie.Movie().Find(field.id);
        ASSERT_TRUE(character && character->kind == CharacterKind::EditText) << twips;
        EXPECT_EQ(static_cast<const EditTextCharacter&>(*character).format.indent, pixels) << twips;
    }
}

// The layout's alignment is the format of plain fields; HTML fields start
// from the left whatever the layout says.
TEST(TextTagsTest, HtmlFieldsIgnoreTheLayoutsAlignment) {
    for (bool html : {false, true}) {
        test::EditTextFields field;
        field.indent = 0;
        // Centre must reach format.align for the plain field, while the HTML field reads Left.
        field.align = 2;  // centre
        field.html = html;
        cSwfWriter w;
        w.Tag(tagDefineEditTextCode, test::DefineEditTextBody(field), true);
        w.ShowFrame();
        test::cMovieFixture movie(w.Finish());
        const Character* character = movie.Movie().Find(field.id);
        ASSERT_TRUE(character && character->kind == CharacterKind::EditText) << html;
        EXPECT_EQ(static_cast<const EditTextCharacter&>(*character).format.align,
                  html ? TextAlign::Left : TextAlign::Center)
            << html;
    }
}

TEST(TextTagsTest, DamagedFontsAreRefused) {
    struct Case {
        const char* name;
        uint16_t tag;
        Bytes body;
    };
    const Bytes glyph = test::SquareGlyph(500);
    // DefineFont2 head: id, flags (layout, wide codes), language, empty name.
    auto head = [](uint16_t count) { return cBitWriter().U16(1).U8(0x84).U8(0).U8(0).U16(count); };
    // Each body is cut or ordered so that a count, offset or table points beyond the bytes the tag
    // holds. Each load must then be refused, not read past the tag.
    const Case cases[] = {
        {"glyph count past the table", tagDefineFont2Code, head(40000).U16(4).Data()},
        {"glyph offset past the tag", tagDefineFont2Code, head(1).U16(4000).U16(4000).Append(glyph).Data()},
        {"code table past the tag", tagDefineFont2Code,
         head(1).U16(4).U16(uint16_t(4 + glyph.size() + 90)).Append(glyph).U16('A').Data()},
        {"kerning past the tag", tagDefineFont2Code,
         head(1).U16(4).U16(uint16_t(4 + glyph.size())).Append(glyph).U16('A').U16(1).U16(1).U16(0)
             .U16(1).Append(test::RectRecord({})).U16(5000).Data()},
        {"offsets out of order", tagDefineFontCode,
         cBitWriter().U16(1).U16(4).U16(2).Append(glyph).Data()},
        {"codes past DefineFontInfo", tagDefineFontInfoCode, cBitWriter().U16(9).U8(0).U8(1).U16('A').Data()},
    };
    for (const Case& c : cases) {
        cSwfWriter w;
        // DefineFontInfo completes font 9, a DefineFont of two glyphs.
        w.Tag(tagDefineFontCode, cBitWriter().U16(9).U16(4).U16(uint16_t(4 + glyph.size())).Append(glyph)
                                     .Append(glyph).Data());
        w.Tag(c.tag, c.body, true).ShowFrame();
        // Any cMovieError message counts as a refusal; its wording is not checked.
        EXPECT_NE(RefusalOf(w.Finish()), "") << c.name;
    }
}

TEST(TextTagsTest, TextNamingAMissingFontDrawsNothing) {
    test::TextRecordSpec record;
    // No font 44 is defined anywhere in this movie.
    record.font = 44;
    record.height = 200;
    record.glyphs = {{0, 100}};
    cSwfWriter w;
    w.Tag(tagDefineText2Code, test::DefineText2Body(2, {0, 100, 0, 100}, {record}), true);
    w.Tag(26, test::PlaceObject2(Placement::New(1, 2)));
    w.ShowFrame();
    test::cMovieFixture movie(w.Finish());
    // A record whose font is unknown draws no glyphs, and the movie still loads.
    EXPECT_TRUE(Draw(movie).commands.empty());
}

}  // namespace
}  // namespace swf
