// A font that a movie carries: every glyph read up front, looked up by code
// point (edit fields) or by index (static text records name glyph indexes).
#pragma once

#include "swf/text/font.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace swf {

struct EmbeddedFontData {
    std::string name;
    bool bold = false;
    bool italic = false;
    FontMetrics metrics;
    std::vector<Glyph> glyphs;
    // codes[i] is the character of glyphs[i]; the two lists are equally long.
    std::vector<char32_t> codes;
    // Extra advance between two character codes, em units.
    std::map<std::pair<char32_t, char32_t>, int32_t> kerning;
};

class cEmbeddedFont : public cFont {
public:
    // Refuses (std::invalid_argument) glyph and code lists of different
    // lengths: a reader that let that through would index past one of them.
    explicit cEmbeddedFont(EmbeddedFontData data);

    // DefineFontInfo names an older DefineFont's font and gives the codes of
    // its glyphs; refused like the constructor's tables.
    void Describe(std::string name, bool bold, bool italic, std::vector<char32_t> codes);

    const std::string& Name() const { return data_.name; }
    bool Bold() const { return data_.bold; }
    bool Italic() const { return data_.italic; }
    size_t GlyphCount() const { return data_.glyphs.size(); }
    // Null past the table: static text from a damaged movie may name any index.
    const Glyph* GlyphAt(size_t index) const;
    // The character of a glyph index; 0 past the table.
    char32_t CodeAt(size_t index) const { return index < data_.codes.size() ? data_.codes[index] : 0; }

    const FontMetrics& Metrics() const override { return data_.metrics; }
    const Glyph* GlyphFor(char32_t code) override;
    int32_t Kerning(char32_t left, char32_t right) override;

private:
    void IndexCodes();

    EmbeddedFontData data_;
    std::unordered_map<char32_t, size_t> indexOfCode_;
};

}  // namespace swf
