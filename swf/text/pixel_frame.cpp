#include "swf/text/pixel_frame.h"

#include "swf/text/text_field.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

constexpr int32_t kTwips = 20;
// Of 255: how much of the border's far corner pixel fields drawn with
// embedded fonts cover.
constexpr int kCornerCover = 160;

// Halves go down: a field at 20.5 pixels starts at pixel 20.
int32_t WholePixel(double pixels) {
    constexpr double limit = 1e7;  // far inside what 32-bit twips hold
    return int32_t(std::ceil(std::clamp(pixels, -limit, limit) - 0.5));
}

// Pixels [left, right) x [top, bottom), filled with fill style `fill`.
void AddBox(Shape& shape, uint32_t fill, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (right <= left || bottom <= top) return;
    ShapePath path = BoxPath(left * kTwips, top * kTwips, right * kTwips, bottom * kTwips);
    path.fill1 = fill;
    shape.paths.push_back(std::move(path));
}

}  // namespace

bool PixelFrameShape(const Rect& bounds, const Matrix& toSurface, const TextFieldSettings& settings, Shape& out) {
    if (toSurface.b != 0 || toSurface.c != 0) return false;
    const double x0 = toSurface.a * bounds.xMin + toSurface.tx, x1 = toSurface.a * bounds.xMax + toSurface.tx;
    const double y0 = toSurface.d * bounds.yMin + toSurface.ty, y1 = toSurface.d * bounds.yMax + toSurface.ty;
    // The size is rounded on its own: a field keeps its size wherever it stands.
    const int32_t left = WholePixel(std::min(x0, x1)), right = left + WholePixel(std::abs(x1 - x0));
    const int32_t top = WholePixel(std::min(y0, y1)), bottom = top + WholePixel(std::abs(y1 - y0));
    out = Shape();
    out.bounds = {left * kTwips, (right + 1) * kTwips, top * kTwips, (bottom + 1) * kTwips};
    if (settings.background) {
        out.fills.push_back(FillStyle{});
        out.fills.back().color = settings.backgroundColor;
        // Inside the border's top and left sides: one shape's fills must not overlap.
        const int32_t inset = settings.border ? 1 : 0;
        AddBox(out, uint32_t(out.fills.size()), left + inset, top + inset, right, bottom);
    }
    if (settings.border) {
        // The outline's pixels lie right of and below its corners; the far
        // corner's pixel stays empty, as each side leaves it to the other.
        out.fills.push_back(FillStyle{});
        out.fills.back().color = settings.borderColor;
        const auto line = uint32_t(out.fills.size());
        AddBox(out, line, left, top, right + 1, top + 1);
        AddBox(out, line, left, top + 1, left + 1, bottom + 1);
        AddBox(out, line, right, top + 1, right + 1, bottom);
        AddBox(out, line, left + 1, bottom, right, bottom + 1);
        if (settings.outlines) {
            out.fills.push_back(out.fills.back());
            out.fills.back().color.a = uint8_t(settings.borderColor.a * kCornerCover / 255);
            AddBox(out, uint32_t(out.fills.size()), right, bottom, right + 1, bottom + 1);
        }
    }
    return true;
}

bool PixelCaretShape(const TextLayout& layout, size_t index, const Matrix& toSurface, Rgba color, Shape& out) {
    if (toSurface.b != 0 || toSurface.c != 0 || layout.characterX.empty()) return false;
    index = std::min(index, layout.characterX.size() - 1);
    // The first line that holds the index; an empty text has none.
    double top = layout.bounds.yMin, height = 0;
    for (const TextLine& line : layout.lines) {
        top = line.top;
        height = line.height;
        if (index <= line.end) break;
    }
    const double x = toSurface.a * layout.characterX[index] + toSurface.tx;
    const double y0 = toSurface.d * top + toSurface.ty, y1 = toSurface.d * (top + height) + toSurface.ty;
    const int32_t left = WholePixel(x), upper = WholePixel(std::min(y0, y1));
    const int32_t lower = upper + WholePixel(std::abs(y1 - y0));
    out = Shape();
    out.bounds = {left * kTwips, (left + 1) * kTwips, upper * kTwips, lower * kTwips};
    out.fills.push_back(FillStyle{});
    out.fills.back().color = color;
    AddBox(out, 1, left, upper, left + 1, lower);
    return true;
}

}  // namespace swf
