#include "swf/text/static_text.h"

#include <algorithm>

namespace swf {

std::vector<PlacedGlyph> PlaceStaticText(const std::vector<StaticTextRecord>& records) {
    std::vector<PlacedGlyph> placed;
    for (const StaticTextRecord& record : records) {
        if (!record.font) continue;
        const double scale = record.height / std::max(1, record.font->Metrics().emSquare);
        double x = record.x;
        for (const StaticTextRecord::Entry& entry : record.entries) {
            const Glyph* glyph = record.font->GlyphAt(entry.glyph);
            if (glyph && !glyph->outline.paths.empty())
                placed.push_back({&glyph->outline, x, record.y, scale, record.color});
            x += entry.advance;
        }
    }
    return placed;
}

}  // namespace swf
