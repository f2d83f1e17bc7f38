// A font as text layout sees it: glyph outlines and advances in the font's own
// em units, line metrics, and kerning. Embedded fonts (read from the movie)
// and device fonts (the system's) both take this form, so layout and drawing
// never ask where a font came from.
#pragma once

#include "swf/format/shape.h"

#include <cstdint>

namespace swf {

// One character's outline: a fill-only shape in em units, y down, origin on
// the baseline at the pen position. Its one fill style is opaque black; text
// gets its colour from the colour transform it is drawn with.
struct Glyph {
    Shape outline;
    int32_t advance = 0;  // em units
};

struct FontMetrics {
    // Em units per em: 1024 for DefineFont and DefineFont2, 20480 for
    // DefineFont3, the face's own for device fonts.
    int32_t emSquare = 1024;
    int32_t ascent = 0;   // above the baseline, em units
    int32_t descent = 0;  // below the baseline, em units
    int32_t leading = 0;  // extra space between lines, em units
};

class cFont {
public:
    virtual ~cFont() = default;

    virtual const FontMetrics& Metrics() const = 0;
    // The glyph drawn for `code`, or null when the font has none. The glyph
    // stays valid as long as the font.
    virtual const Glyph* GlyphFor(char32_t code) = 0;
    // Extra advance (em units, usually negative) between two characters.
    virtual int32_t Kerning(char32_t left, char32_t right) = 0;
};

}  // namespace swf
