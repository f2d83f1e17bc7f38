// Fonts and texts for test movies: glyph outlines, DefineFont2/3,
// DefineText2 and DefineEditText bodies, written bit-exact.
#pragma once

#include "swf/support/swf_writer.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace swf::test {

// A glyph SHAPE: a square `size` units wide standing on the baseline at x 0,
// filled with the glyph's one fill style.
Bytes SquareGlyph(int32_t size);

struct FontSpec {
    uint16_t id = 1;
    std::string name = "Clock";
    bool bold = false;
    bool italic = false;
    bool layout = true;
    std::vector<uint16_t> codes;
    std::vector<Bytes> glyphs;    // as many as codes
    std::vector<int16_t> advances;  // as many as codes, with a layout
    uint16_t ascent = 800;
    uint16_t descent = 200;
    std::vector<std::tuple<uint16_t, uint16_t, int16_t>> kerning;
};

// DefineFont2 and DefineFont3 share their body (wide codes, 16-bit offsets).
Bytes DefineFont2Body(const FontSpec& font);

struct TextRecordSpec {
    std::optional<uint16_t> font;  // with its height
    uint16_t height = 0;
    std::optional<Rgba> color;
    std::optional<int16_t> x, y;
    std::vector<std::pair<uint32_t, int32_t>> glyphs;  // index, advance
};

Bytes DefineText2Body(uint16_t id, const Rect& bounds, const std::vector<TextRecordSpec>& records);

struct EditTextFields {
    uint16_t id = 2;
    Rect bounds{0, 4000, 0, 1000};
    std::optional<uint16_t> font;  // with its height
    uint16_t height = 240;
    Rgba color{0, 0, 0, 255};
    std::string text;
    std::string variable;
    bool html = false;
    bool useOutlines = false;
    bool border = false;
    bool wordWrap = false;
    std::optional<int16_t> indent;  // twips; with it, a layout
    uint8_t align = 0;              // the layout's: 0 left, 1 right, 2 centre, 3 justify
};

Bytes DefineEditTextBody(const EditTextFields& field);

}  // namespace swf::test
