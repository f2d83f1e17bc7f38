#include "swf/focus_highlight.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

constexpr int kFramePixels = 3;
constexpr int kTwips = 20;
const Rgba kYellow{255, 255, 0, 255};

// The fill on the inside, or the outside.
ShapePath Square(int32_t left, int32_t top, int32_t right, int32_t bottom, bool filledInside) {
    ShapePath path = BoxPath(left, top, right, bottom);
    (filledInside ? path.fill1 : path.fill0) = 1;
    return path;
}

// Whole pixels, kept far inside what twips in 32 bits can hold.
int32_t PixelTwips(double pixels) {
    constexpr double limit = 1e7;
    return int32_t(std::lround(std::clamp(pixels, -limit, limit))) * kTwips;
}

}  // namespace

void AppendFocusHighlight(const BoundsBox& stageBox, const Matrix& stageToSurface, Shape& shape, DrawList& list) {
    if (stageBox.empty) return;
    BoundsBox box;
    for (auto [x, y] : {std::pair{stageBox.xMin, stageBox.yMin}, {stageBox.xMax, stageBox.yMin},
                        {stageBox.xMin, stageBox.yMax}, {stageBox.xMax, stageBox.yMax}}) {
        box.Add(stageToSurface.a * x + stageToSurface.c * y + stageToSurface.tx,
                stageToSurface.b * x + stageToSurface.d * y + stageToSurface.ty);
    }
    const int32_t left = PixelTwips(box.xMin), right = PixelTwips(box.xMax);
    const int32_t top = PixelTwips(box.yMin), bottom = PixelTwips(box.yMax);
    if (right <= left || bottom <= top) return;
    const int32_t inset = kFramePixels * kTwips;
    shape = Shape();
    shape.bounds = {left, right, top, bottom};
    shape.fills.push_back(FillStyle{});
    shape.fills.back().color = kYellow;
    shape.paths.push_back(Square(left, top, right, bottom, true));
    if (right - left > 2 * inset && bottom - top > 2 * inset)
        shape.paths.push_back(Square(left + inset, top + inset, right - inset, bottom - inset, false));
    DrawCommand command;
    command.shape = &shape;
    command.matrix = {1.0 / kTwips, 0, 0, 1.0 / kTwips, 0, 0};
    list.commands.push_back(command);
}

}  // namespace swf
