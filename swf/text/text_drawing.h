// Placed glyphs as draw commands, so the renderer draws text exactly as it
// draws shapes: each glyph's cached outline through a matrix that scales its
// em units to the text's size and moves it to its pen position, its colour
// given by the colour transform (the outline itself is black).
#pragma once

#include "swf/render/draw_list.h"
#include "swf/text/text_layout.h"

#include <memory>
#include <vector>

namespace swf {

class cTextDrawing {
public:
    cTextDrawing(std::vector<PlacedGlyph> glyphs, const std::vector<Underline>& underlines);

    // Appends the text's commands; `toSurface` maps the text's own space
    // (twips) to surface pixels, `outer` is the colour transform of the
    // object that shows it.
    void AppendTo(DrawList& list, const Matrix& toSurface, const ColorTransform& outer) const;

private:
    std::vector<PlacedGlyph> glyphs_;
    // Underlines are bars of their own colour, in the text's space.
    std::vector<std::unique_ptr<Shape>> bars_;
};

}  // namespace swf
