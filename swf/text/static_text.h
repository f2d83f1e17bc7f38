// Static text (DefineText, DefineText2) as the movie lays it out: records of
// glyph indexes with their own advances, each record with a font, colour,
// size and pen position. The reader carries a record's unchanged settings
// over from the one before, so each record here is complete.
#pragma once

#include "swf/text/embedded_font.h"
#include "swf/text/text_layout.h"

#include <vector>

namespace swf {

struct StaticTextRecord {
    const cEmbeddedFont* font = nullptr;
    Rgba color;
    double x = 0, y = 0;  // twips: pen start on the baseline
    double height = 0;    // twips: the em's size
    struct Entry {
        uint32_t glyph = 0;
        int32_t advance = 0;  // twips
    };
    std::vector<Entry> entries;
};

// Glyph indexes past the font's table draw nothing but keep their advance.
std::vector<PlacedGlyph> PlaceStaticText(const std::vector<StaticTextRecord>& records);

}  // namespace swf
