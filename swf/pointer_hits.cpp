#include "swf/pointer_hits.h"

#include "swf/movie/edit_text_instance.h"
#include "swf/movie/text_characters.h"
#include "swf/render/affine.h"

#include <cmath>

namespace swf {

namespace {

// Deeper than this nothing is hit: the timelines are bounded in depth anyway.
constexpr int kMaxDepth = 64;

// `x` and `y` in stage twips; `bounds` in the space that `fromStage` maps them to.
bool InBounds(const Rect& bounds, const Matrix& fromStage, double x, double y) {
    double localX = fromStage.a * x + fromStage.c * y + fromStage.tx;
    double localY = fromStage.b * x + fromStage.d * y + fromStage.ty;
    return localX >= bounds.xMin && localX <= bounds.xMax && localY >= bounds.yMin && localY <= bounds.yMax;
}

// A morph shape's box lies between its start and end boxes as its shape does.
Rect MorphBounds(const MorphShape& morph, uint16_t ratio) {
    const double t = ratio / 65535.0;
    auto between = [t](int32_t from, int32_t to) { return int32_t(std::lround(from + (to - from) * t)); };
    const Rect &from = morph.start.bounds, &to = morph.end.bounds;
    return {between(from.xMin, to.xMin), between(from.xMax, to.xMax), between(from.yMin, to.yMin),
            between(from.yMax, to.yMax)};
}

bool ShapeHit(const Character* character, const Matrix& toStage, double x, double y, uint16_t ratio) {
    if (!character) return false;
    Matrix fromStage;
    if (!Invert(toStage, &fromStage)) return false;
    if (character->kind == CharacterKind::MorphShape)
        return InBounds(MorphBounds(static_cast<const MorphShapeCharacter*>(character)->morph, ratio), fromStage, x, y);
    if (character->kind == CharacterKind::Text)
        return InBounds(static_cast<const TextCharacter*>(character)->bounds, fromStage, x, y);
    return character->kind == CharacterKind::Shape &&
           InBounds(static_cast<const ShapeCharacter*>(character)->shape.bounds, fromStage, x, y);
}

// A text field's frame takes the pointer, text or none.
bool FieldHit(const EditTextInstance& field, const Matrix& toStage, double x, double y) {
    Matrix fromStage;
    return Invert(toStage, &fromStage) && InBounds(field.field.Layout().bounds, fromStage, x, y);
}

bool DrawingHit(const cDrawing& drawing, const Matrix& toStage, double x, double y) {
    if (drawing.Empty()) return false;
    Matrix fromStage;
    if (!Invert(toStage, &fromStage)) return false;
    return InBounds(drawing.Bounds(), fromStage, x, y);
}

bool InstanceHit(const cTimelineInstance& timeline, const Matrix& toStage, double x, double y, int depth);

bool EntryHit(const DisplayObject& object, const Matrix& toStage, double x, double y, int depth) {
    if (!object.visible || object.clipDepth != 0) return false;
    Matrix matrix = toStage * object.matrix;
    if (object.editText) return FieldHit(*object.editText, matrix, x, y);
    return object.timeline ? InstanceHit(*object.timeline, matrix, x, y, depth + 1)
                           : ShapeHit(object.character, matrix, x, y, object.ratio);
}

bool InstanceHit(const cTimelineInstance& timeline, const Matrix& toStage, double x, double y, int depth) {
    if (depth > kMaxDepth) return false;
    if (DrawingHit(timeline.Drawing(), toStage, x, y)) return true;
    for (const auto& [layer, object] : timeline.Objects()) {
        if (EntryHit(object, toStage, x, y, depth)) return true;
    }
    return false;
}

// A timeline's first frame as its records place it, for what is not shown.
bool RecordsHit(const cMovie& movie, const Timeline& timeline, const Matrix& toStage, double x, double y, int depth) {
    if (depth > kMaxDepth || timeline.frames.empty()) return false;
    for (const DisplayCommand& command : timeline.frames[0].commands) {
        if (!command.character || command.kind != DisplayCommand::Kind::Place) continue;
        const Character* character = movie.Find(*command.character);
        Matrix matrix = toStage * command.matrix.value_or(Matrix());
        const Timeline* inner = TimelineOf(character);
        if (inner ? RecordsHit(movie, *inner, matrix, x, y, depth + 1) : ShapeHit(character, matrix, x, y, 0))
            return true;
    }
    return false;
}

}  // namespace

Matrix StageMatrix(const cTimelineInstance& timeline) {
    Matrix toStage;
    const cTimelineInstance* t = &timeline;
    for (; t->Parent(); t = t->Parent()) {
        if (const DisplayObject* holder = t->Holder()) toStage = holder->matrix * toStage;
    }
    return t->Placement()->matrix * toStage;
}

bool TimelineHit(const cTimelineInstance& timeline, const Matrix& toStage, double x, double y) {
    return InstanceHit(timeline, toStage, x, y, 0);
}

bool ObjectHit(const DisplayObject& object, const Matrix& toStage, double x, double y) {
    return EntryHit(object, toStage, x, y, 0);
}

bool ButtonHit(const cMovie& movie, const ButtonCharacter& button, const Matrix& toStage, double x, double y) {
    return RecordsHit(movie, button.hitState, toStage, x, y, 0);
}

}  // namespace swf
