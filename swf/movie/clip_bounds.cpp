/*
 * Grows a box over every point reached by a timeline's drawing, its shapes and its text fields'
 * layouts, walking nested timelines and composing each placement's matrix onto the one above. Each
 * rectangle's four corners are mapped, so the box stays axis-aligned in the target space. Other
 * kinds of character add nothing.
 */
#include "swf/movie/clip_bounds.h"

#include "swf/movie/edit_text_instance.h"

#include <algorithm>

namespace swf {

namespace {

// Deeper than this the box stops: the timelines are bounded in depth anyway.
constexpr int kMaxDepth = 64;

void AddRect(BoundsBox& box, const Rect& r, const Matrix& m) {
    for (double x : {double(r.xMin), double(r.xMax)}) {
        for (double y : {double(r.yMin), double(r.yMax)}) box.Add(m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty);
    }
}

void AddTimeline(BoundsBox& box, const cTimelineInstance& timeline, const Matrix& toSpace, int depth);

// The object's content in its own space, mapped by `toSpace`.
void AddObject(BoundsBox& box, const DisplayObject& object, const Matrix& toSpace, int depth) {
    if (object.timeline) {
        AddTimeline(box, *object.timeline, toSpace, depth + 1);
    } else if (object.editText) {
        AddRect(box, object.editText->field.Layout().bounds, toSpace);
    } else if (object.character && object.character->kind == CharacterKind::Shape) {
        AddRect(box, static_cast<const ShapeCharacter*>(object.character)->shape.bounds, toSpace);
    }
}

void AddTimeline(BoundsBox& box, const cTimelineInstance& timeline, const Matrix& toSpace, int depth) {
    // Depth grows only on entering a timeline, so nesting past 64 levels adds nothing more.
    if (depth > kMaxDepth) return;
    if (!timeline.Drawing().Empty()) AddRect(box, timeline.Drawing().Bounds(), toSpace);
    for (const auto& [layer, object] : timeline.Objects()) {
        AddObject(box, object, toSpace * object.matrix, depth);
    }
}

}  // namespace

void BoundsBox::Add(double x, double y) {
    // The first point sets both ends, so an empty box is never stretched toward the origin.
    if (empty) {
        xMin = xMax = x, yMin = yMax = y;
        empty = false;
        return;
    }
    xMin = std::min(xMin, x), xMax = std::max(xMax, x);
    yMin = std::min(yMin, y), yMax = std::max(yMax, y);
}

BoundsBox TimelineBounds(const cTimelineInstance& timeline, const Matrix& toSpace) {
    BoundsBox box;
    AddTimeline(box, timeline, toSpace, 0);
    return box;
}

BoundsBox ObjectBounds(const DisplayObject& object, const Matrix& toSpace) {
    BoundsBox box;
    AddObject(box, object, toSpace, 0);
    return box;
}

}  // namespace swf
