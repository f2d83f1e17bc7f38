#include "swf/text/embedded_font.h"

#include <stdexcept>

namespace swf {

cEmbeddedFont::cEmbeddedFont(EmbeddedFontData data) : data_(std::move(data)) { IndexCodes(); }

void cEmbeddedFont::Describe(std::string name, bool bold, bool italic, std::vector<char32_t> codes) {
    if (codes.size() != data_.glyphs.size())
        throw std::invalid_argument("cEmbeddedFont::Describe - glyph and code tables differ in length");
    data_.name = std::move(name);
    data_.bold = bold;
    data_.italic = italic;
    data_.codes = std::move(codes);
    IndexCodes();
}

void cEmbeddedFont::IndexCodes() {
    if (data_.glyphs.size() != data_.codes.size())
        throw std::invalid_argument("cEmbeddedFont - glyph and code tables differ in length");
    indexOfCode_.clear();
    // The first glyph of a code wins when a damaged table repeats one.
    for (size_t i = 0; i < data_.codes.size(); ++i) indexOfCode_.emplace(data_.codes[i], i);
}

const Glyph* cEmbeddedFont::GlyphAt(size_t index) const {
    return index < data_.glyphs.size() ? &data_.glyphs[index] : nullptr;
}

const Glyph* cEmbeddedFont::GlyphFor(char32_t code) {
    auto found = indexOfCode_.find(code);
    return found == indexOfCode_.end() ? nullptr : &data_.glyphs[found->second];
}

int32_t cEmbeddedFont::Kerning(char32_t left, char32_t right) {
    auto found = data_.kerning.find({left, right});
    return found == data_.kerning.end() ? 0 : found->second;
}

}  // namespace swf
