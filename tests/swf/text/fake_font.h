// A font with round numbers for layout tests: em 1000, ascent 800, descent
// 200; 'W' advances 1000, a space 250, every other letter 500; "ab" kerns by
// -100. At 20 pixels a unit is 0.4 twips: letters 200 twips, a space 100.
#pragma once

#include "swf/text/font.h"

#include <map>

class cFakeFont : public swf::cFont {
public:
    cFakeFont() {
        metrics_.emSquare = 1000;
        metrics_.ascent = 800;
        metrics_.descent = 200;
    }

    const swf::FontMetrics& Metrics() const override { return metrics_; }

    const swf::Glyph* GlyphFor(char32_t code) override {
        if (code == U'?') return nullptr;  // a character the font lacks
        auto found = glyphs_.find(code);
        if (found != glyphs_.end()) return &found->second;
        swf::Glyph& glyph = glyphs_[code];
        glyph.advance = code == U'W' ? 1000 : code == U' ' ? 250 : 500;
        if (code != U' ') {
            swf::ShapePath box;
            box.fill1 = 1;
            box.startX = 50;
            box.startY = -700;
            for (auto [x, y] : {std::pair{450, -700}, {450, 0}, {50, 0}, {50, -700}}) {
                swf::PathSegment s;
                s.x = x;
                s.y = y;
                box.segments.push_back(s);
            }
            glyph.outline.paths.push_back(box);
            glyph.outline.fills.resize(1);
            glyph.outline.bounds = {50, 450, -700, 0};
        }
        return &glyph;
    }

    int32_t Kerning(char32_t left, char32_t right) override { return left == U'a' && right == U'b' ? -100 : 0; }

private:
    swf::FontMetrics metrics_;
    std::map<char32_t, swf::Glyph> glyphs_;
};
