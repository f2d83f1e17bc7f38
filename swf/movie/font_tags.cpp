// DefineFont, DefineFont2, DefineFont3 and DefineFontInfo 1 and 2. Glyph
// offsets, counts and tables are checked against the tag before use: a
// damaged font is refused like any damaged record.
#include "swf/format/movie_error.h"
#include "swf/format/records.h"
#include "swf/format/shape_records.h"
#include "swf/movie/tag_loaders.h"
#include "swf/movie/text_characters.h"
#include "swf/text/glyph_path.h"
#include "swf/text/text_encoding.h"

namespace swf {

namespace {

constexpr uint8_t font2HasLayout = 0x80;
constexpr uint8_t font2WideOffsets = 0x08;
constexpr uint8_t font2WideCodes = 0x04;
constexpr uint8_t font2Italic = 0x02;
constexpr uint8_t font2Bold = 0x01;
constexpr uint8_t infoItalic = 0x04;
constexpr uint8_t infoBold = 0x02;
constexpr uint8_t infoWideCodes = 0x01;

// A glyph's SHAPE: edges that fill with the one style every glyph has.
Glyph ReadGlyph(cReader in) {
    Glyph glyph;
    glyph.outline.fills.push_back(FillStyle{});
    ReadShapeRecords(in, StyleContext{1, {}}, glyph.outline);
    FitOutlineBounds(glyph.outline);
    return glyph;
}

// Glyph i spans offsets[i] to offsets[i + 1] (the last one to `end`), all
// counted from the start of the offset table.
std::vector<Glyph> ReadGlyphs(const cReader& table, const std::vector<uint32_t>& offsets, uint32_t end) {
    std::vector<Glyph> glyphs;
    glyphs.reserve(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) {
        const uint32_t next = i + 1 < offsets.size() ? offsets[i + 1] : end;
        if (offsets[i] > next || next > table.Remaining()) ThrowDamaged("a font's glyph offsets lie outside it");
        cReader at = table;
        at.Skip(offsets[i]);
        glyphs.push_back(ReadGlyph(at.Sub(next - offsets[i])));
    }
    return glyphs;
}

std::string FontName(cReader& body, size_t length, int version) {
    std::string bytes(reinterpret_cast<const char*>(body.Bytes(length)), length);
    // Some writers count the terminating zero into the name.
    while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
    return EncodeUtf8(DecodeMovieText(bytes, version));
}

void Define(cLoadContext& context, uint16_t id, EmbeddedFontData data) {
    auto character = std::make_shared<FontCharacter>();
    character->font = std::make_shared<cEmbeddedFont>(std::move(data));
    context.Define(id, std::move(character));
}

void ReadLayout(cReader& in, bool wideCodes, EmbeddedFontData& data) {
    data.metrics.ascent = in.U16();
    data.metrics.descent = in.U16();
    data.metrics.leading = in.S16();
    in.CheckCount(data.glyphs.size(), 2);
    for (Glyph& glyph : data.glyphs) glyph.advance = in.S16();
    for (size_t i = 0; i < data.glyphs.size(); ++i) ReadRect(in);  // the outlines hold their own bounds
    const uint16_t kerningCount = in.U16();
    in.CheckCount(kerningCount, wideCodes ? 6 : 4);
    for (uint16_t i = 0; i < kerningCount; ++i) {
        const char32_t left = wideCodes ? in.U16() : in.U8();
        const char32_t right = wideCodes ? in.U16() : in.U8();
        data.kerning[{left, right}] = in.S16();
    }
}

void LoadFont2(cLoadContext& context, cReader& body, int32_t emSquare) {
    const uint16_t id = body.U16();
    const uint8_t flags = body.U8();
    body.U8();  // language
    EmbeddedFontData data;
    data.name = FontName(body, body.U8(), context.Version());
    data.bold = flags & font2Bold;
    data.italic = flags & font2Italic;
    data.metrics.emSquare = emSquare;
    const uint16_t count = body.U16();
    const bool wideOffsets = flags & font2WideOffsets, wideCodes = flags & font2WideCodes;
    const cReader table = body;
    body.CheckCount(count, wideOffsets ? 4 : 2);
    std::vector<uint32_t> offsets(count);
    for (uint32_t& offset : offsets) offset = wideOffsets ? body.U32() : body.U16();
    // A font without glyphs (a device font's name) may end here.
    if (count == 0 && body.AtEnd()) return Define(context, id, std::move(data));
    const uint32_t codeTable = wideOffsets ? body.U32() : body.U16();
    data.glyphs = ReadGlyphs(table, offsets, codeTable);
    cReader codes = table;
    codes.Skip(codeTable);
    codes.CheckCount(count, wideCodes ? 2 : 1);
    for (uint16_t i = 0; i < count; ++i) data.codes.push_back(wideCodes ? codes.U16() : codes.U8());
    if (flags & font2HasLayout) ReadLayout(codes, wideCodes, data);
    Define(context, id, std::move(data));
}

void LoadFontInfo(cLoadContext& context, cReader& body, bool second) {
    const uint16_t id = body.U16();
    const std::string name = FontName(body, body.U8(), context.Version());
    const uint8_t flags = body.U8();
    if (second) body.U8();  // language
    const Character* c = context.movie.Find(id);
    if (!c || c->kind != CharacterKind::Font) return;
    cEmbeddedFont& font = *static_cast<const FontCharacter*>(c)->font;
    const bool wideCodes = second || (flags & infoWideCodes);
    body.CheckCount(font.GlyphCount(), wideCodes ? 2 : 1);
    std::vector<char32_t> codes(font.GlyphCount());
    for (char32_t& code : codes) code = wideCodes ? body.U16() : body.U8();
    font.Describe(name, flags & infoBold, flags & infoItalic, std::move(codes));
}

}  // namespace

void LoadDefineFont(cLoadContext& context, cReader& body) {
    const uint16_t id = body.U16();
    EmbeddedFontData data;
    if (!body.AtEnd()) {
        const cReader table = body;
        const uint16_t first = body.U16();
        // The first offset is also the offset table's size.
        const size_t count = first / 2;
        body.CheckCount(count == 0 ? 0 : count - 1, 2);
        std::vector<uint32_t> offsets{first};
        for (size_t i = 1; i < count; ++i) offsets.push_back(body.U16());
        if (count > 0) data.glyphs = ReadGlyphs(table, offsets, uint32_t(table.Remaining()));
    }
    // The codes come with DefineFontInfo; until then no character finds a glyph.
    data.codes.assign(data.glyphs.size(), 0xFFFF);
    Define(context, id, std::move(data));
}

void LoadDefineFont2(cLoadContext& context, cReader& body) { LoadFont2(context, body, 1024); }
void LoadDefineFont3(cLoadContext& context, cReader& body) { LoadFont2(context, body, 20480); }
void LoadDefineFontInfo(cLoadContext& context, cReader& body) { LoadFontInfo(context, body, false); }
void LoadDefineFontInfo2(cLoadContext& context, cReader& body) { LoadFontInfo(context, body, true); }

}  // namespace swf
