// DefineText, DefineText2 and DefineEditText.
#include "swf/format/movie_error.h"
#include "swf/format/records.h"
#include "swf/movie/edit_text_instance.h"
#include "swf/movie/tag_loaders.h"
#include "swf/movie/text_characters.h"
#include "swf/text/static_text.h"
#include "swf/text/text_encoding.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace swf {

namespace {

constexpr uint8_t recordIsText = 0x80;
constexpr uint8_t recordHasFont = 0x08;
constexpr uint8_t recordHasColor = 0x04;
constexpr uint8_t recordHasY = 0x02;
constexpr uint8_t recordHasX = 0x01;

// DefineEditText's two flag bytes, first then second.
constexpr uint8_t editHasText = 0x80;
constexpr uint8_t editWordWrap = 0x40;
constexpr uint8_t editMultiline = 0x20;
constexpr uint8_t editPassword = 0x10;
constexpr uint8_t editReadOnly = 0x08;
constexpr uint8_t editHasColor = 0x04;
constexpr uint8_t editHasMaxLength = 0x02;
constexpr uint8_t editHasFont = 0x01;
constexpr uint8_t editHasFontClass = 0x80;
constexpr uint8_t editAutoSize = 0x40;
constexpr uint8_t editHasLayout = 0x20;
constexpr uint8_t editNoSelect = 0x10;
constexpr uint8_t editBorder = 0x08;
constexpr uint8_t editHtml = 0x02;
constexpr uint8_t editUseOutlines = 0x01;

const cEmbeddedFont* FontOf(const cMovie& movie, uint16_t id) {
    const Character* c = movie.Find(id);
    return c && c->kind == CharacterKind::Font ? static_cast<const FontCharacter*>(c)->font.get() : nullptr;
}

void LoadText(cLoadContext& context, cReader& body, bool withAlpha) {
    const uint16_t id = body.U16();
    auto text = std::make_shared<TextCharacter>();
    text->bounds = ReadRect(body);
    text->matrix = ReadMatrix(body);
    const uint8_t glyphBits = body.U8(), advanceBits = body.U8();
    if (glyphBits > 32 || advanceBits > 32) ThrowDamaged("a text's glyph fields are wider than 32 bits");
    std::vector<StaticTextRecord> records;
    StaticTextRecord state;  // what a record leaves out, it keeps from the one before
    TextCharacter::GlyphRun run;
    for (uint8_t flags = body.U8(); flags & recordIsText; flags = body.U8()) {
        if (flags & recordHasFont) {
            run.fontId = body.U16();
            state.font = FontOf(context.movie, run.fontId);
        }
        if (flags & recordHasColor) state.color = withAlpha ? ReadRgba(body) : ReadRgb(body);
        if (flags & recordHasX) state.x = body.S16();
        if (flags & recordHasY) state.y = body.S16();
        if (flags & recordHasFont) state.height = body.U16();
        state.entries.resize(body.U8());
        for (StaticTextRecord::Entry& entry : state.entries) {
            entry.glyph = body.UBits(glyphBits);
            entry.advance = body.SBits(advanceBits);
        }
        body.Align();
        records.push_back(state);
        run.y = state.y;
        run.glyphs.clear();
        for (const StaticTextRecord::Entry& entry : state.entries) run.glyphs.push_back(entry.glyph);
        text->runs.push_back(run);
        // The next record goes on where this one ended unless it moves.
        for (const StaticTextRecord::Entry& entry : state.entries) state.x += entry.advance;
    }
    text->drawing = std::make_unique<cTextDrawing>(PlaceStaticText(records), std::vector<Underline>{});
    context.Define(id, std::move(text));
}

void ReadFieldLayout(cReader& body, TextFormat& format) {
    const uint8_t align = body.U8();
    format.align = align == 1 ? TextAlign::Right : align == 2 ? TextAlign::Center
                 : align == 3 ? TextAlign::Justify : TextAlign::Left;
    format.leftMargin = body.U16() / 20.0;
    format.rightMargin = body.U16() / 20.0;
    // The indent is signed, and scripts see it in whole pixels.
    format.indent = std::round(body.S16() / 20.0);
    format.leading = body.S16() / 20.0;
}

}  // namespace

void LoadDefineText(cLoadContext& context, cReader& body) { LoadText(context, body, false); }
void LoadDefineText2(cLoadContext& context, cReader& body) { LoadText(context, body, true); }

void LoadDefineEditText(cLoadContext& context, cReader& body) {
    const uint16_t id = body.U16();
    auto edit = std::make_shared<EditTextCharacter>();
    edit->settings.box.bounds = ReadRect(body);
    const uint8_t flags = body.U8(), more = body.U8();
    if (flags & editHasFont) {
        if (const cEmbeddedFont* font = FontOf(context.movie, body.U16())) edit->format.font = font->Name();
    }
    if (more & editHasFontClass) body.CString();  // an ActionScript 3 class name
    if (flags & editHasFont || more & editHasFontClass) edit->format.size = body.U16() / 20.0;
    if (flags & editHasColor) edit->format.color = ReadRgba(body);
    if (flags & editHasMaxLength) edit->maxLength = body.U16();
    if (more & editHasLayout) ReadFieldLayout(body, edit->format);
    // HTML fields align by their paragraphs' tags, starting from the left.
    if (more & editHtml) edit->format.align = TextAlign::Left;
    edit->variable = EncodeUtf8(DecodeMovieText(body.CString(), context.Version()));
    if (flags & editHasText) edit->initialText = DecodeMovieText(body.CString(), context.Version());

    edit->settings.box.wordWrap = flags & editWordWrap;
    edit->settings.box.autoSize = more & editAutoSize ? AutoSize::Left : AutoSize::None;
    edit->settings.password = flags & editPassword;
    edit->settings.border = edit->settings.background = more & editBorder;
    edit->multiline = flags & editMultiline;
    edit->readOnly = flags & editReadOnly;
    edit->selectable = !(more & editNoSelect);
    edit->html = more & editHtml;
    edit->useOutlines = more & editUseOutlines;
    edit->settings.outlines = edit->useOutlines;

    if (!edit->useOutlines && !context.movie.deviceFonts) context.movie.deviceFonts = SharedDeviceFonts();
    edit->fonts = FieldFonts(context.movie, edit->useOutlines);
    edit->field = std::make_unique<cTextField>(edit->settings, edit->format, edit->fonts);
    if (edit->html) {
        edit->field->SetHtmlText(edit->initialText);
    } else {
        edit->field->SetText(edit->initialText);
    }
    context.Define(id, std::move(edit));
}

}  // namespace swf

namespace swf {

// CSMTextSettings: the renderer (bits 7-6: 1 is the advanced one), the grid
// fitting (bits 5-3), then thickness and sharpness as floats.
void LoadCsmTextSettings(cLoadContext& context, cReader& body) {
    const uint16_t id = body.U16();
    const uint8_t flags = body.U8();
    TextRendering& rendering = context.movie.textRendering[id];
    rendering.antiAliasType = (flags >> 6) == 1 ? "advanced" : "normal";
    const int gridFit = (flags >> 3) & 7;
    rendering.gridFitType = gridFit == 0 ? "none" : gridFit == 2 ? "subpixel" : "pixel";
    rendering.thickness = body.F32();
    rendering.sharpness = body.F32();
}

}  // namespace swf
