// The system's installed fonts, behind the one small interface that each
// platform implements: FreeType over the font files natively
// (font_system_freetype.cpp), GDI glyph outlines on Windows
// (font_system_win32.cpp), chosen by the build.
#pragma once

#include "swf/text/font.h"

#include <memory>
#include <string>

namespace swf {

// One opened face of one family and style.
class cFontFace {
public:
    virtual ~cFontFace() = default;

    virtual FontMetrics Metrics() = 0;
    // Fills `glyph` (em units of Metrics) and returns true, or returns false
    // when the face has no glyph for `code`.
    virtual bool LoadGlyph(char32_t code, Glyph& glyph) = 0;
    virtual int32_t Kerning(char32_t left, char32_t right) = 0;
};

class cFontSystem {
public:
    enum class Generic { Sans, Serif, Typewriter };

    virtual ~cFontSystem() = default;

    // The platform's usual family for the movie names _sans, _serif and
    // _typewriter.
    virtual std::string FamilyOf(Generic generic) const = 0;
    // The installed face of `family` nearest the style asked for, or null
    // when no such family is installed.
    virtual std::unique_ptr<cFontFace> Open(const std::string& family, bool bold, bool italic) = 0;
};

// Throws std::runtime_error when the platform's font engine cannot start.
std::unique_ptr<cFontSystem> OpenSystemFonts();

}  // namespace swf
