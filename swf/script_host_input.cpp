// The script host's input: the pointer over buttons and clips that act as
// buttons, mouse and key events of every clip, and the Mouse and Key
// listeners.
#include "swf/clip_bounds.h"
#include "swf/movie/frame_sounds.h"
#include "swf/pointer_hits.h"
#include "swf/render/affine.h"
#include "swf/script_host.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace swf {

namespace {

// Clip event bits of PlaceObject2/3, as the loader stores them.
constexpr uint32_t kEventMouseMove = 0x08;
constexpr uint32_t kEventMouseDown = 0x10;
constexpr uint32_t kEventMouseUp = 0x20;
constexpr uint32_t kEventKeyDown = 0x40;
constexpr uint32_t kEventKeyUp = 0x80;
constexpr uint32_t kEventKeyPress = 0x020000;
constexpr int kTabKey = 9;
constexpr int kShiftKey = 16;
constexpr int kEnterKey = 13;
constexpr int kSpaceKey = 32;
// Press, release, release outside, roll over, roll out, drag over, drag out.
constexpr uint32_t kEventsOfButtons = 0x01fc00;

// Deeper than this the pointer finds nothing: timelines are bounded anyway.
constexpr int kMaxDepth = 64;

struct MoveMeaning {
    uint16_t condition;  // of button actions
    uint32_t clipEvent;
    const char* handler;
};

// In the order of cScriptHost::PointerMove.
constexpr MoveMeaning kMoves[] = {
    {kButtonRollOver, 0x2000, "onRollOver"},
    {kButtonRollOut, 0x4000, "onRollOut"},
    {kButtonPressed, 0x0400, "onPress"},
    {kButtonReleased, 0x0800, "onRelease"},
    {kButtonDraggedOut, 0x010000, "onDragOut"},
    {kButtonDraggedOver, 0x8000, "onDragOver"},
    {kButtonReleasedOutside, 0x1000, "onReleaseOutside"},
};

const ButtonCharacter* ButtonOf(const cTimelineInstance& timeline) {
    const DisplayObject* holder = timeline.Holder();
    if (!holder || !holder->character || holder->character->kind != CharacterKind::Button) return nullptr;
    return static_cast<const ButtonCharacter*>(holder->character);
}

// Neither it nor any clip around it is hidden.
bool Shown(const cTimelineInstance& timeline) {
    for (const cTimelineInstance* at = &timeline; at; at = at->Parent()) {
        if (!at->Placement() || !at->Placement()->visible) return false;
    }
    return true;
}

// The code a key press condition names: cursor and editing keys have codes
// of their own, the rest the character they type.
int KeyPressCode(int code, uint32_t character) {
    static const std::pair<int, int> special[] = {
        {37, 1},   {39, 2},   {36, 3},   {35, 4},   {45, 5},   {46, 6},  {8, 8},
        {13, 13},  {38, 14},  {40, 15},  {33, 16},  {34, 17},  {9, 18},  {27, 19},
    };
    for (const auto& [key, pressCode] : special) {
        if (key == code) return pressCode;
    }
    return character >= 32 && character <= 126 ? int(character) : 0;
}

// The DefineButtonSound slot of a change of look; other changes (a press
// dragged out and back, say) have no sound.
std::optional<ButtonTransition> TransitionBetween(const ButtonCharacter& button, const Timeline* from,
                                                  const Timeline* to) {
    if (from == &button.overState && to == &button.upState) return ButtonTransition::OverToUp;
    if (from == &button.upState && to == &button.overState) return ButtonTransition::UpToOver;
    if (from == &button.overState && to == &button.downState) return ButtonTransition::OverToDown;
    if (from == &button.downState && to == &button.overState) return ButtonTransition::DownToOver;
    return std::nullopt;
}

}  // namespace

void cScriptHost::PointerMoved(double x, double y, bool reported) {
    cInputState& input = vm_.Input();
    const bool really = x != input.mouseX || y != input.mouseY;
    const bool moved = reported || really;
    input.mouseX = x;
    input.mouseY = y;
    if (moved) {
        focusHearsKeys_ = false;
        focusHighlighted_ = false;
        hoveredByKey_ = hoveredByKey_ && !really;
        Drag();
        RaiseOnEveryClip(kEventMouseMove, "onMouseMove");
        Broadcast("Mouse", "onMouseMove");
    }
    // What Tab rolled over stays so until the pointer really moves.
    if (hoveredByKey_) return;
    cTimelineInstance* target = TargetAt(x, y);
    if (target == hovered_) return;
    cTimelineInstance* left = hovered_;
    hovered_ = target;
    if (!input.mouseDown) {
        Raise(left, PointerMove::RollOut);
        Raise(target, PointerMove::RollOver);
        return;
    }
    if (left == pressed_) Raise(left, PointerMove::DragOut);
    if (target == pressed_ || (target && TracksAsMenu(*target))) Raise(target, PointerMove::DragOver);
}

// A menu's items hear a press dragged onto them from anywhere, not only
// from themselves.
bool cScriptHost::TracksAsMenu(cTimelineInstance& timeline) {
    cTimelineClip* clip = ClipOf(&timeline);
    if (!clip) return false;
    cValue tracks = vm_.GetMember(clip->ScriptObject(), "trackAsMenu");
    if (!tracks.IsUndefined()) return vm_.ToBoolean(tracks);
    const ButtonCharacter* button = ButtonOf(timeline);
    return button && button->trackAsMenu;
}

void cScriptHost::PointerPressed(bool down) {
    cInputState& input = vm_.Input();
    if (input.mouseDown == down) return;
    input.mouseDown = down;
    RaiseOnEveryClip(down ? kEventMouseDown : kEventMouseUp, down ? "onMouseDown" : "onMouseUp");
    Broadcast("Mouse", down ? "onMouseDown" : "onMouseUp");
    if (down) {
        FocusByPress(input.mouseX, input.mouseY);
        focusHighlighted_ = false;
        pressed_ = hovered_;
        Raise(pressed_, PointerMove::Press);
        return;
    }
    focusHighlighted_ = false;
    // Pressed away from what it is over now, the pointer rolls over that.
    cTimelineInstance* released = pressed_;
    pressed_ = nullptr;
    if (released && released == hovered_) {
        Raise(released, PointerMove::Release);
        return;
    }
    Raise(released, PointerMove::ReleaseOutside);
    Raise(hovered_, PointerMove::RollOver);
}

void cScriptHost::KeyChanged(int code, uint32_t character, bool down) {
    cInputState& input = vm_.Input();
    if (code >= 0 && code < cInputState::kKeyCodes) {
        if (down && !input.down[size_t(code)] &&
            (code == cInputState::kCapsLock || code == cInputState::kNumLock))
            input.toggled.flip(size_t(code));
        input.down[size_t(code)] = down;
    }
    input.lastCode = code;
    input.lastCharacter = character;
    // The focused button or clip hears the key first.
    cClip* focused = focusHearsKeys_ ? vm_.ClipOf(focus_) : nullptr;
    if (focused && !focused->IsTextField()) CallHandler(focus_, down ? "onKeyDown" : "onKeyUp");
    Broadcast("Key", down ? "onKeyDown" : "onKeyUp");
    RaiseOnEveryClip(down ? kEventKeyDown : kEventKeyUp, nullptr);
    const bool pressTaken = down && PressKeyButtons(code, character);
    // A button's own action for the key takes it from the focus.
    if (focused && !pressTaken && down && vm_.ClipOf(focus_) == focused) PressFocusByKey(*focused, code);
    // The movie hears the key before the focus moves on; a button that
    // takes the Tab key keeps the focus where it is.
    if (down && code == kTabKey && !pressTaken) MoveFocusByTab(input.down[kShiftKey]);
}

// Only while its focus rectangle is on.
void cScriptHost::PressFocusByKey(cClip& focused, int code) {
    auto* clip = dynamic_cast<cTimelineClip*>(&focused);
    if (!clip || (code != kEnterKey && code != kSpaceKey)) return;
    if (!ShowsFocusRect(focused)) return;
    cTimelineInstance* target = &clip->Timeline();
    Raise(target, PointerMove::Press);
    if (ClipOf(target) == clip) Raise(target, PointerMove::Release);
}

cTimelineInstance* cScriptHost::TargetAt(double x, double y) {
    return root_ ? FindTarget(root_->Timeline(), root_->Timeline().Placement()->matrix, x, y, 0) : nullptr;
}

// The topmost object under the point that takes clicks. A clip that takes
// them hides what it holds from the pointer.
cTimelineInstance* cScriptHost::FindTarget(cTimelineInstance& timeline, const Matrix& toStage, double x, double y,
                                           int depth) {
    if (depth > kMaxDepth) return nullptr;
    auto& objects = timeline.Objects();
    for (auto at = objects.rbegin(); at != objects.rend(); ++at) {
        DisplayObject& object = at->second;
        if (!object.visible || object.clipDepth != 0 || !object.timeline) continue;
        cTimelineInstance& inner = *object.timeline;
        Matrix matrix = toStage * object.matrix;
        if (const ButtonCharacter* button = ButtonOf(inner)) {
            if (TakesClicks(inner) && ButtonHit(timeline.Movie(), *button, matrix, x, y)) return &inner;
        } else if (TakesClicks(inner)) {
            if (HitAreaHit(inner, matrix, x, y)) return &inner;
        } else if (cTimelineInstance* found = FindTarget(inner, matrix, x, y, depth + 1)) {
            return found;
        }
    }
    return nullptr;
}

// A clip's hitArea, another clip, stands in for its own shapes.
bool cScriptHost::HitAreaHit(cTimelineInstance& timeline, const Matrix& toStage, double x, double y) {
    cTimelineClip* clip = ClipOf(&timeline);
    auto* area = clip ? dynamic_cast<cTimelineClip*>(vm_.ClipOf(vm_.GetMember(clip->ScriptObject(), "hitArea"))) : nullptr;
    if (!area) return TimelineHit(timeline, toStage, x, y);
    return TimelineHit(area->Timeline(), StageMatrix(area->Timeline()), x, y);
}

// Buttons take clicks unless disabled; clips when they have a handler or
// clip event of a button.
bool cScriptHost::TakesClicks(cTimelineInstance& timeline) {
    cTimelineClip* clip = ClipOf(&timeline);
    if (!clip) return false;
    cObject* object = clip->ScriptObject();
    cValue enabled = vm_.GetMember(object, "enabled");
    if (!enabled.IsUndefined() && !vm_.ToBoolean(enabled)) return false;
    if (ButtonOf(timeline)) return true;
    if (const std::vector<ClipAction>* actions = clip->ClipActions()) {
        for (const ClipAction& action : *actions) {
            if (action.events & kEventsOfButtons) return true;
        }
    }
    // A handler property counts even while its value is undefined.
    for (const MoveMeaning& move : kMoves) {
        if (object->Find(vm_.Key(move.handler))) return true;
    }
    return false;
}

// A button runs its actions for the move on its parent's timeline, then
// its handler; a clip its clip events and handler.
void cScriptHost::Raise(cTimelineInstance* target, PointerMove move) {
    cTimelineClip* clip = target ? ClipOf(target) : nullptr;
    if (!clip) return;
    const MoveMeaning& meaning = kMoves[int(move)];
    if (const ButtonCharacter* button = ButtonOf(*target)) {
        ShowButtonLook(target);
        cTimelineClip* parent = target->Parent() ? ClipOf(target->Parent()) : nullptr;
        for (const ButtonAction& action : button->actions) {
            if ((action.conditions & meaning.condition) && parent) RunBytes(action.actions, parent->ScriptObject(), &parent->Timeline().Movie());
        }
        if (ClipOf(target) == clip) CallHandler(clip->ScriptObject(), meaning.handler);
        return;
    }
    RunEvent(*clip, meaning.clipEvent, meaning.handler);
}

// Up, over the pointer, or down under it while pressed.
void cScriptHost::ShowButtonLook(cTimelineInstance* target) {
    const ButtonCharacter* button = ButtonOf(*target);
    const Timeline* look = &button->upState;
    if (target == hovered_) look = pressed_ == target ? &button->downState : pressed_ ? look : &button->overState;
    auto shown = buttonLooks_.find(target);
    const Timeline* before = shown == buttonLooks_.end() ? &button->upState : shown->second;
    if (look == before) return;
    buttonLooks_[target] = look;
    target->ShowState(*look);
    if (auto transition = TransitionBetween(*button, before, look)) {
        PlayButtonSound(target->Holder()->characterId, *transition, target->Context(), *target);
    }
}

// Newest first, as enterFrame; buttons hear none of them.
void cScriptHost::RaiseOnEveryClip(uint32_t event, const char* handler) {
    std::vector<uint64_t> order;
    order.reserve(clipsInOrder_.size());
    for (const auto& entry : clipsInOrder_) order.push_back(entry.first);
    for (auto number = order.rbegin(); number != order.rend(); ++number) {
        auto found = clipsInOrder_.find(*number);
        if (found != clipsInOrder_.end() && !ButtonOf(found->second->Timeline())) RunEvent(*found->second, event, handler);
    }
}

void cScriptHost::Broadcast(const char* broadcaster, const char* message) {
    cValue listeners = vm_.GetMember(vm_.Global(), broadcaster);
    if (listeners.Object()) vm_.CallMethod(listeners, "broadcastMessage", {cValue(message)});
}

// The first shown button with the key among its conditions takes the key
// press (then true); clip events of the key all run.
bool cScriptHost::PressKeyButtons(int code, uint32_t character) {
    int pressCode = KeyPressCode(code, character);
    if (pressCode == 0) return false;
    std::vector<cTimelineInstance*> buttons;
    std::vector<cTimelineClip*> clips;
    bool buttonTook = false;
    for (const auto& [number, clip] : clipsInOrder_) {
        if (ButtonOf(clip->Timeline())) buttons.push_back(&clip->Timeline());
        else clips.push_back(clip);
    }
    for (cTimelineInstance* timeline : buttons) {
        const ButtonCharacter* button = ClipOf(timeline) ? ButtonOf(*timeline) : nullptr;
        cTimelineClip* parent = button && timeline->Parent() ? ClipOf(timeline->Parent()) : nullptr;
        if (!parent || !Shown(*timeline)) continue;
        bool taken = false;
        for (const ButtonAction& action : button->actions) {
            if ((action.conditions >> 9) != pressCode) continue;
            RunBytes(action.actions, parent->ScriptObject(), &parent->Timeline().Movie());
            taken = true;
        }
        if (taken) {
            buttonTook = true;
            break;
        }
    }
    for (cTimelineClip* clip : clips) {
        const std::vector<ClipAction>* actions = clip->ClipActions();
        if (!actions) continue;
        for (const ClipAction& action : *actions) {
            if ((action.events & kEventKeyPress) && action.keyCode == pressCode) RunBytes(action.actions, clip->ScriptObject(), &clip->Timeline().Movie());
        }
    }
    return buttonTook;
}

}  // namespace swf

namespace swf {

namespace {

Matrix ParentFromStage(const cTimelineInstance& timeline) {
    Matrix fromStage;
    if (!timeline.Parent() || !Invert(StageMatrix(*timeline.Parent()), &fromStage)) return Matrix();
    return fromStage;
}

}  // namespace

void cScriptHost::StartDrag(cTimelineInstance& timeline, bool lockCenter, const double* bounds) {
    DisplayObject* holder = timeline.Holder();
    if (!holder) return;
    dragging_ = Dragging();
    dragging_.timeline = &timeline;
    if (bounds) {
        dragging_.bounded = true;
        dragging_.left = std::min(bounds[0], bounds[2]) * 20, dragging_.right = std::max(bounds[0], bounds[2]) * 20;
        dragging_.top = std::min(bounds[1], bounds[3]) * 20, dragging_.bottom = std::max(bounds[1], bounds[3]) * 20;
    }
    if (!lockCenter) {
        Matrix fromStage = ParentFromStage(timeline);
        const cInputState& input = vm_.Input();
        dragging_.offsetX = holder->matrix.tx - (fromStage.a * input.mouseX + fromStage.c * input.mouseY + fromStage.tx);
        dragging_.offsetY = holder->matrix.ty - (fromStage.b * input.mouseX + fromStage.d * input.mouseY + fromStage.ty);
    }
    Drag();
}

void cScriptHost::StopDrag() {
    if (dragging_.timeline) dropTargets_[dragging_.timeline] = DropTargetOf(*dragging_.timeline);
    dragging_ = Dragging();
}

void cScriptHost::Drag() {
    cTimelineInstance* timeline = dragging_.timeline;
    DisplayObject* holder = timeline ? timeline->Holder() : nullptr;
    if (!holder) return;
    Matrix fromStage = ParentFromStage(*timeline);
    const cInputState& input = vm_.Input();
    double x = fromStage.a * input.mouseX + fromStage.c * input.mouseY + fromStage.tx + dragging_.offsetX;
    double y = fromStage.b * input.mouseX + fromStage.d * input.mouseY + fromStage.ty + dragging_.offsetY;
    if (dragging_.bounded) {
        x = std::clamp(x, dragging_.left, dragging_.right);
        y = std::clamp(y, dragging_.top, dragging_.bottom);
    }
    holder->matrix.tx = x;
    holder->matrix.ty = y;
    timeline->MarkChanged();
}

std::string cScriptHost::DropTargetOf(cTimelineInstance& timeline) {
    if (dragging_.timeline != &timeline) {
        auto dropped = dropTargets_.find(&timeline);
        return dropped == dropTargets_.end() ? "" : dropped->second;
    }
    if (!root_) return "";
    const cInputState& input = vm_.Input();
    return ClipUnder(root_->Timeline(), Matrix(), input.mouseX, input.mouseY, 0);
}

// The clip whose own shape is the topmost under the point, the dragged
// one and what it holds left out; "" for none.
std::string cScriptHost::ClipUnder(cTimelineInstance& timeline, const Matrix& toStage, double x, double y, int depth) {
    if (depth > kMaxDepth) return "";
    auto& objects = timeline.Objects();
    for (auto at = objects.rbegin(); at != objects.rend(); ++at) {
        DisplayObject& object = at->second;
        if ((object.timeline && object.timeline.get() == dragging_.timeline) || !ObjectHit(object, toStage, x, y)) continue;
        if (object.timeline) return ClipUnder(*object.timeline, toStage * object.matrix, x, y, depth + 1);
        break;
    }
    if (!timeline.Parent()) return "";
    cTimelineClip* clip = ClipOf(&timeline);
    return clip ? vm_.ToString(clip->GetProperty(ClipProperty::Target)) : "";
}

}  // namespace swf
