// DefineShape 1 to 4 and DefineMorphShape 1 and 2.
#include "swf/format/records.h"
#include "swf/format/shape_records.h"
#include "swf/movie/tag_loaders.h"

namespace swf {

namespace {

void LoadShape(cLoadContext& context, cReader& body, int version) {
    uint16_t id = body.U16();
    auto character = std::make_shared<ShapeCharacter>();
    Shape& shape = character->shape;
    shape.bounds = ReadRect(body);
    if (version == 4) {
        ReadRect(body);  // edge bounds (without strokes): not needed to draw
        shape.nonZero = body.U8() & 0x04;
    }
    ReadShapeWithStyle(body, StyleContext{version, context.Bitmaps()}, shape);
    context.Define(id, std::move(character));
}

void LoadMorph(cLoadContext& context, cReader& body, int version) {
    uint16_t id = body.U16();
    auto character = std::make_shared<MorphShapeCharacter>();
    character->morph = ReadMorphShape(body, version, context.Bitmaps());
    context.Define(id, std::move(character));
}

}  // namespace

void LoadDefineShape(cLoadContext& context, cReader& body) { LoadShape(context, body, 1); }
void LoadDefineShape2(cLoadContext& context, cReader& body) { LoadShape(context, body, 2); }
void LoadDefineShape3(cLoadContext& context, cReader& body) { LoadShape(context, body, 3); }
void LoadDefineShape4(cLoadContext& context, cReader& body) { LoadShape(context, body, 4); }
void LoadDefineMorphShape(cLoadContext& context, cReader& body) { LoadMorph(context, body, 1); }
void LoadDefineMorphShape2(cLoadContext& context, cReader& body) { LoadMorph(context, body, 2); }

}  // namespace swf
