// PlaceObject 1 to 3 and RemoveObject 1 and 2 become display commands of
// the frame being gathered. PlaceObject3's filters, blend mode, bitmap
// caching and visibility are read past: this player does not draw them yet.
#include "swf/format/filters.h"
#include "swf/format/movie_error.h"
#include "swf/format/records.h"
#include "swf/movie/tag_loaders.h"

namespace swf {

namespace {

enum PlaceFlags : uint8_t {
    placeMove = 0x01,
    placeHasCharacter = 0x02,
    placeHasMatrix = 0x04,
    placeHasColorTransform = 0x08,
    placeHasRatio = 0x10,
    placeHasName = 0x20,
    placeHasClipDepth = 0x40,
    placeHasClipActions = 0x80,
};

enum Place3Flags : uint8_t {
    place3HasFilters = 0x01,
    place3HasBlendMode = 0x02,
    place3HasCacheAsBitmap = 0x04,
    place3HasClassName = 0x08,
    place3HasImage = 0x10,
    place3HasVisible = 0x20,
    place3HasOpaqueBackground = 0x40,
};

// CLIPACTIONS: a reserved word, all events, then records up to a zero
// event word. Event words are 16 bits up to version 5, 32 after.
std::vector<ClipAction> ReadClipActions(cReader& in, int version) {
    auto events = [&] { return version <= 5 ? uint32_t(in.U16()) : in.U32(); };
    in.U16();
    events();
    std::vector<ClipAction> list;
    for (;;) {
        ClipAction action;
        action.events = events();
        if (action.events == 0) break;
        uint32_t size = in.U32();
        if (size > in.Remaining()) ThrowDamaged("a clip action runs past the end of its tag.");
        cReader record = in.Sub(size);
        // The key-press event (version 6 and later) carries its key first.
        if (version >= 6 && (action.events & 0x00020000) && !record.AtEnd()) action.keyCode = record.U8();
        action.actions = record.Rest();
        list.push_back(std::move(action));
    }
    return list;
}

void ReadPlaceFields(cReader& in, uint8_t flags, DisplayCommand& command) {
    if (flags & placeHasCharacter) command.character = in.U16();
    if (flags & placeHasMatrix) command.matrix = ReadMatrix(in);
    if (flags & placeHasColorTransform) command.colorTransform = ReadColorTransformWithAlpha(in);
    if (flags & placeHasRatio) command.ratio = in.U16();
    if (flags & placeHasName) command.name = in.CString();
    if (flags & placeHasClipDepth) command.clipDepth = in.U16();
}

void Add(cLoadContext& context, DisplayCommand command) { context.frame.commands.push_back(std::move(command)); }

}  // namespace

void LoadPlaceObject(cLoadContext& context, cReader& body) {
    DisplayCommand command;
    command.character = body.U16();
    command.depth = body.U16();
    command.matrix = ReadMatrix(body);
    if (!body.AtEnd()) command.colorTransform = ReadColorTransform(body);
    Add(context, std::move(command));
}

void LoadPlaceObject2(cLoadContext& context, cReader& body) {
    uint8_t flags = body.U8();
    DisplayCommand command;
    command.move = flags & placeMove;
    command.depth = body.U16();
    ReadPlaceFields(body, flags, command);
    if (flags & placeHasClipActions) command.clipActions = ReadClipActions(body, context.Version());
    Add(context, std::move(command));
}

void LoadPlaceObject3(cLoadContext& context, cReader& body) {
    uint8_t flags = body.U8();
    uint8_t flags3 = body.U8();
    DisplayCommand command;
    command.move = flags & placeMove;
    command.depth = body.U16();
    if ((flags3 & place3HasClassName) || ((flags3 & place3HasImage) && (flags & placeHasCharacter))) body.CString();
    ReadPlaceFields(body, flags, command);
    if (flags3 & place3HasFilters) command.filters = ReadFilterList(body);
    if (flags3 & place3HasBlendMode) command.blendMode = body.U8();
    if (flags3 & place3HasCacheAsBitmap) command.cacheAsBitmap = body.U8() != 0;
    if (flags3 & place3HasVisible) body.U8();
    if (flags3 & place3HasOpaqueBackground) command.opaqueBackground = ReadRgba(body);
    if (flags & placeHasClipActions) command.clipActions = ReadClipActions(body, context.Version());
    Add(context, std::move(command));
}

void LoadRemoveObject(cLoadContext& context, cReader& body) {
    DisplayCommand command;
    command.kind = DisplayCommand::Kind::Remove;
    body.U16();  // the character: the depth alone says what goes
    command.depth = body.U16();
    Add(context, std::move(command));
}

void LoadRemoveObject2(cLoadContext& context, cReader& body) {
    DisplayCommand command;
    command.kind = DisplayCommand::Kind::Remove;
    command.depth = body.U16();
    Add(context, std::move(command));
}

}  // namespace swf
