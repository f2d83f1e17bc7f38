// DefineButton and DefineButton2. The records of each state become a
// one-frame timeline; the actions are kept for the ActionScript machine.
#include "swf/format/filters.h"
#include "swf/format/movie_error.h"
#include "swf/format/records.h"
#include "swf/movie/tag_loaders.h"

namespace swf {

namespace {

enum ButtonRecordFlags : uint8_t {
    buttonStateUp = 0x01,
    buttonStateOver = 0x02,
    buttonStateDown = 0x04,
    buttonStateHit = 0x08,
    buttonHasFilters = 0x10,
    buttonHasBlendMode = 0x20,
};

// Records up to a zero byte; DefineButton2's carry a colour transform (and
// from version 8 filters and a blend mode, read past).
void ReadRecords(cReader& in, bool second, ButtonCharacter& button) {
    Frame up, over, down, hit;
    for (;;) {
        uint8_t flags = in.U8();
        if (flags == 0) break;
        DisplayCommand command;
        command.character = in.U16();
        command.depth = in.U16();
        command.matrix = ReadMatrix(in);
        if (second) {
            command.colorTransform = ReadColorTransformWithAlpha(in);
            if (flags & buttonHasFilters) SkipFilterList(in);
            if (flags & buttonHasBlendMode) in.U8();
        }
        if (flags & buttonStateUp) up.commands.push_back(command);
        if (flags & buttonStateOver) over.commands.push_back(command);
        if (flags & buttonStateDown) down.commands.push_back(command);
        if (flags & buttonStateHit) hit.commands.push_back(std::move(command));
    }
    button.upState.frames.push_back(std::move(up));
    button.overState.frames.push_back(std::move(over));
    button.downState.frames.push_back(std::move(down));
    button.hitState.frames.push_back(std::move(hit));
}

// Condition records from `at` (counted from the offset field): each starts
// with its own size (0 for the last), then its conditions word and actions.
void ReadConditionActions(cReader& in, size_t at, ButtonCharacter& button) {
    if (at < in.Position()) ThrowDamaged("a button's actions overlap its records.");
    in.Skip(at - in.Position());
    for (;;) {
        uint16_t size = in.U16();
        ButtonAction action;
        action.conditions = in.U16();
        if (size != 0 && (size < 4 || size - 4u > in.Remaining())) ThrowDamaged("a button's action record has a wrong size.");
        action.actions = in.Copy(size == 0 ? in.Remaining() : size - 4u);
        button.actions.push_back(std::move(action));
        if (size == 0) return;
    }
}

}  // namespace

void LoadDefineButton(cLoadContext& context, cReader& body) {
    uint16_t id = body.U16();
    auto button = std::make_shared<ButtonCharacter>();
    ReadRecords(body, false, *button);
    button->actions.push_back({kButtonReleased, body.Rest()});
    context.Define(id, std::move(button));
}

void LoadDefineButton2(cLoadContext& context, cReader& body) {
    uint16_t id = body.U16();
    auto button = std::make_shared<ButtonCharacter>();
    button->trackAsMenu = body.U8() & 1;
    size_t offsetAt = body.Position();
    uint16_t actionOffset = body.U16();
    ReadRecords(body, true, *button);
    if (actionOffset != 0) ReadConditionActions(body, offsetAt + actionOffset, *button);
    context.Define(id, std::move(button));
}

}  // namespace swf
