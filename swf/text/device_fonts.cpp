#include "swf/text/device_fonts.h"

#include <algorithm>
#include <cctype>

namespace swf {

// A device face with the outlines loaded so far. Glyphs live in a node-based
// map, so the pointers handed out stay valid as more are added.
class cDeviceFonts::cDeviceFont : public cFont {
public:
    explicit cDeviceFont(std::unique_ptr<cFontFace> face) : face_(std::move(face)), metrics_(face_->Metrics()) {}

    const FontMetrics& Metrics() const override { return metrics_; }

    const Glyph* GlyphFor(char32_t code) override {
        auto found = glyphs_.find(code);
        if (found == glyphs_.end()) {
            Glyph glyph;
            const bool present = face_->LoadGlyph(code, glyph);
            found = glyphs_.emplace(code, present ? std::make_unique<Glyph>(std::move(glyph)) : nullptr).first;
        }
        return found->second.get();
    }

    int32_t Kerning(char32_t left, char32_t right) override { return face_->Kerning(left, right); }

private:
    std::unique_ptr<cFontFace> face_;
    FontMetrics metrics_;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> glyphs_;
};

cDeviceFonts::cDeviceFonts(std::unique_ptr<cFontSystem> system) : system_(std::move(system)) {}

cDeviceFonts::~cDeviceFonts() = default;

std::string cDeviceFonts::FamilyOf(const std::string& name) const {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "_serif") return system_->FamilyOf(cFontSystem::Generic::Serif);
    if (lower == "_typewriter") return system_->FamilyOf(cFontSystem::Generic::Typewriter);
    if (lower == "_sans" || lower.empty()) return system_->FamilyOf(cFontSystem::Generic::Sans);
    return name;
}

cFont* cDeviceFonts::Find(const std::string& name, bool bold, bool italic) {
    if (cFont* font = Open(FamilyOf(name), bold, italic)) return font;
    return Open(system_->FamilyOf(cFontSystem::Generic::Sans), bold, italic);
}

cFont* cDeviceFonts::Open(const std::string& family, bool bold, bool italic) {
    auto key = std::make_tuple(family, bold, italic);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        std::unique_ptr<cFontFace> face = system_->Open(family, bold, italic);
        found = fonts_.emplace(key, face ? std::make_unique<cDeviceFont>(std::move(face)) : nullptr).first;
    }
    return found->second.get();
}

std::shared_ptr<cDeviceFonts> SharedDeviceFonts() {
    static std::shared_ptr<cDeviceFonts> fonts = std::make_shared<cDeviceFonts>(OpenSystemFonts());
    return fonts;
}

}  // namespace swf
