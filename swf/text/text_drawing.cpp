#include "swf/text/text_drawing.h"

#include <cmath>

namespace swf {

namespace {

std::unique_ptr<Shape> Bar(const Underline& line) {
    auto bar = std::make_unique<Shape>();
    FillStyle fill;
    fill.color = line.color;
    bar->fills.push_back(fill);
    const int32_t left = int32_t(std::lround(line.left)), right = int32_t(std::lround(line.right));
    const int32_t top = int32_t(std::lround(line.top)), bottom = int32_t(std::lround(line.top + line.thickness));
    bar->bounds = {left, right, top, bottom};
    ShapePath path = BoxPath(left, top, right, bottom);
    path.fill1 = 1;
    bar->paths.push_back(path);
    return bar;
}

}  // namespace

cTextDrawing::cTextDrawing(std::vector<PlacedGlyph> glyphs, const std::vector<Underline>& underlines)
    : glyphs_(std::move(glyphs)) {
    for (const Underline& line : underlines) bars_.push_back(Bar(line));
}

void cTextDrawing::AppendTo(DrawList& list, const Matrix& toSurface, const ColorTransform& outer) const {
    for (const PlacedGlyph& glyph : glyphs_) {
        DrawCommand command;
        command.shape = glyph.outline;
        command.matrix = toSurface * Matrix{glyph.scale, 0, 0, glyph.scale, glyph.x, glyph.y};
        const Rgba& c = glyph.color;
        command.colorTransform = outer * ColorTransform{0, 0, 0, 0, c.r, c.g, c.b, c.a};
        list.commands.push_back(command);
    }
    for (const auto& bar : bars_) {
        DrawCommand command;
        command.shape = bar.get();
        command.matrix = toSurface;
        command.colorTransform = outer;
        list.commands.push_back(command);
    }
}

}  // namespace swf
