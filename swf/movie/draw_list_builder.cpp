// Masks: an object with a clip depth is drawn between BeginMask and EndMask,
// and clips the objects above it up to that depth; a PopMask follows the
// last of them. Inside a mask, nested masks only add their own shapes.
// An object with a blend mode other than normal, or with filters, is drawn
// between BeginLayer and EndLayer; with both, the filters' layer is inside.
#include "swf/movie/draw_list_builder.h"

#include "swf/movie/edit_text_instance.h"
#include "swf/movie/text_characters.h"

#include <cmath>
#include <vector>

namespace swf {

namespace {

class cDrawListBuilder {
public:
    // Filters' sizes are in the movie's pixels: they grow with the stage's
    // scale, not with the clips'.
    cDrawListBuilder(DrawList& out, const Matrix& toSurface) : out_(out) {
        filterScale_.a = std::hypot(toSurface.a, toSurface.b) * kTwipsPerPixel;
        filterScale_.d = std::hypot(toSurface.c, toSurface.d) * kTwipsPerPixel;
    }

    void AddTimeline(const cTimelineInstance& timeline, const Matrix& matrix, const ColorTransform& color,
                     bool inMask) {
        AddDrawing(timeline.Drawing(), matrix, color);
        std::vector<uint16_t> clips;
        for (const auto& [depth, object] : timeline.Objects()) {
            while (!clips.empty() && depth > clips.back()) {
                Add(DrawCommand::Kind::PopMask);
                clips.pop_back();
            }
            if (object.clipDepth == 0 || inMask) {
                AddObject(object, matrix, color, inMask);
                continue;
            }
            Add(DrawCommand::Kind::BeginMask);
            AddObject(object, matrix, color, true);
            Add(DrawCommand::Kind::EndMask);
            clips.push_back(object.clipDepth);
        }
        for (size_t i = 0; i < clips.size(); ++i) Add(DrawCommand::Kind::PopMask);
    }

private:
    void AddObject(const DisplayObject& object, const Matrix& parent, const ColorTransform& parentColor,
                   bool inMask) {
        // A hidden mask still masks.
        if (!object.visible && !inMask) return;
        const Matrix matrix = parent * object.matrix;
        const ColorTransform color = parentColor * object.colorTransform;
        // Masks give their area only: how they would blend or what filters
        // would add plays no part.
        const bool blends = object.blendMode > 1 && !inMask;
        const bool filtered = !object.filters.empty() && !inMask;
        if (blends) {
            DrawCommand begin;
            begin.kind = DrawCommand::Kind::BeginLayer;
            begin.blendMode = object.blendMode;
            out_.commands.push_back(begin);
        }
        if (filtered) {
            // The clip's colour transform waits for the filters, so that it
            // colours their shadows and glows too.
            DrawCommand begin;
            begin.kind = DrawCommand::Kind::BeginLayer;
            begin.filters = &object.filters;
            begin.matrix = filterScale_;
            begin.colorTransform = color;
            out_.commands.push_back(begin);
            AddContent(object, matrix, ColorTransform(), inMask);
            Add(DrawCommand::Kind::EndLayer);
        } else {
            AddContent(object, matrix, color, inMask);
        }
        if (blends) Add(DrawCommand::Kind::EndLayer);
    }

    void AddContent(const DisplayObject& object, const Matrix& matrix, const ColorTransform& color, bool inMask) {
        if (object.timeline) {
            AddTimeline(*object.timeline, matrix, color, inMask);
            return;
        }
        if (object.editText) {
            object.editText->field.AppendTo(out_, matrix, color, !inMask);
            return;
        }
        if (AddText(object.character, matrix, color)) return;
        const Shape* shape = ShapeOf(object);
        if (!shape) return;
        DrawCommand command;
        command.shape = shape;
        command.matrix = matrix;
        command.colorTransform = color;
        out_.commands.push_back(command);
    }

    void AddDrawing(const cDrawing& drawing, const Matrix& matrix, const ColorTransform& color) {
        if (drawing.Empty()) return;
        DrawCommand command;
        command.shape = &drawing.AsShape();
        command.matrix = matrix;
        command.colorTransform = color;
        out_.commands.push_back(command);
    }

    // Static text draws its glyphs as shapes of their own.
    bool AddText(const Character* c, const Matrix& matrix, const ColorTransform& color) {
        if (!c) return false;
        if (c->kind == CharacterKind::Text) {
            const auto* text = static_cast<const TextCharacter*>(c);
            text->drawing->AppendTo(out_, matrix * text->matrix, color);
            return true;
        }
        return false;
    }

    static const Shape* ShapeOf(const DisplayObject& object) {
        const Character* c = object.character;
        if (!c) return nullptr;
        if (c->kind == CharacterKind::Shape) return &static_cast<const ShapeCharacter*>(c)->shape;
        if (c->kind != CharacterKind::MorphShape) return nullptr;
        if (object.morphRatio != object.ratio) {
            const MorphShape& morph = static_cast<const MorphShapeCharacter*>(c)->morph;
            object.morphShape = std::make_unique<Shape>(InterpolateMorph(morph, object.ratio / 65535.0));
            object.morphRatio = object.ratio;
        }
        return object.morphShape.get();
    }

    void Add(DrawCommand::Kind kind) {
        DrawCommand command;
        command.kind = kind;
        out_.commands.push_back(command);
    }

    static constexpr double kTwipsPerPixel = 20;

    DrawList& out_;
    Matrix filterScale_;
};

}  // namespace

void AppendDrawCommands(const cTimelineInstance& root, const Matrix& toSurface, DrawList& out) {
    const DisplayObject& placement = *root.Placement();
    if (!placement.visible) return;
    cDrawListBuilder(out, toSurface).AddTimeline(root, toSurface * placement.matrix, placement.colorTransform, false);
}

}  // namespace swf
