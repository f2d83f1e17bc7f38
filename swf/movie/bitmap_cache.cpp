/*
 * Helpers for drawing a display object onto a surface: one moves its placement onto whole units,
 * and the other builds a filled box for its opaque background.
 */
#include "swf/movie/bitmap_cache.h"

#include "swf/movie/clip_bounds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace swf {

Matrix OnWholePixels(const DisplayObject& object, const Matrix& toSurface) {
    BoundsBox box = ObjectBounds(object, toSurface);
    if (box.empty || !std::isfinite(box.xMin) || !std::isfinite(box.yMin)) return toSurface;
    Matrix moved = toSurface;
    // Rounds the box's corner to the nearest whole unit: an xMin of 10.3 moves by -0.3, and 10.6
    // moves by +0.4.
    moved.tx += std::floor(box.xMin + 0.5) - box.xMin;
    moved.ty += std::floor(box.yMin + 0.5) - box.yMin;
    return moved;
}

const Shape* BackgroundShape(const DisplayObject& object) {
    if (!object.opaqueBackground) return nullptr;
    BoundsBox box = ObjectBounds(object, Matrix());
    if (box.empty) return nullptr;
    // Bounds are rounded to whole twips and clamped, so the int32 cast stays in range.
    auto twips = [](double v) { return int32_t(std::clamp(std::round(v), -1.0e9, 1.0e9)); };
    const int32_t x0 = twips(box.xMin), x1 = twips(box.xMax), y0 = twips(box.yMin), y1 = twips(box.yMax);
    // The shape is kept on the object and rebuilt on each call, so the returned pointer refers to
    // storage the object holds.
    if (!object.backgroundShape) object.backgroundShape = std::make_unique<Shape>();
    Shape& shape = *object.backgroundShape;
    shape.bounds = {x0, x1, y0, y1};
    shape.fills.assign(1, FillStyle());
    shape.fills[0].color = *object.opaqueBackground;
    shape.lines.clear();
    ShapePath outline = BoxPath(x0, y0, x1, y1);
    outline.fill1 = 1;
    shape.paths.assign(1, std::move(outline));
    return &shape;
}

}  // namespace swf
