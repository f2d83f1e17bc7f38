// The keyboard focus: which clip, button or text field has it, the events
// a change raises, and the Tab key walking the movie's tab order.
#include "swf/pointer_hits.h"
#include "swf/render/affine.h"
#include "swf/script_host.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Deeper than this the tab order looks no further.
constexpr int kMaxDepth = 64;

}  // namespace

cClip* cScriptHost::Focus() { return focus_ ? focus_->Clip() : nullptr; }

bool cScriptHost::SetFocus(cClip* clip) {
    if (clip && !TakesFocus(*clip)) return false;
    ChangeFocus(clip ? clip->ScriptObject() : nullptr, false);
    return true;
}

// Text fields and buttons always; a clip that acts as a button, or one a
// script made able to with focusEnabled (tabEnabled only puts it in the
// tab order); never a level.
bool cScriptHost::TakesFocus(cClip& clip) {
    auto* timeline = dynamic_cast<cTimelineClip*>(&clip);
    if (!timeline || clip.IsButton()) return true;
    if (!clip.Parent()) return false;
    cObject* object = clip.ScriptObject();
    return vm_.ToBoolean(vm_.GetMember(object, "focusEnabled")) || TakesClicks(timeline->Timeline());
}

bool cScriptHost::ShowsFocusRect(cClip& focused) {
    const cValue own = focused.GetProperty(ClipProperty::FocusRect);
    return own.IsNull() ? settings_.focusRect : vm_.ToBoolean(own);
}

// Text fields show their caret instead.
BoundsBox cScriptHost::FocusHighlight() {
    auto* clip = dynamic_cast<cTimelineClip*>(Focus());
    if (!focusHighlighted_ || !clip) return {};
    const cTimelineInstance& timeline = clip->Timeline();
    return TimelineBounds(timeline, StageMatrix(timeline));
}

bool cScriptHost::DropFocusWithin(cClip& clip) {
    int depth = 0;
    for (cClip* at = Focus(); at && depth <= kMaxDepth; at = at->Parent(), ++depth) {
        if (at != &clip) continue;
        cObject* object = clip.ScriptObject();
        vm_.Pin(object);
        ChangeFocus(nullptr, false);
        const bool alive = object->Clip() == &clip;
        vm_.Unpin(object);
        return alive;
    }
    return true;
}

// The one losing the focus hears onKillFocus, the one taking it
// onSetFocus, then Selection's listeners onSetFocus with both.
void cScriptHost::ChangeFocus(cObject* next, bool fromHost) {
    cObject* old = Focus() ? focus_ : nullptr;
    focusHearsKeys_ = true;
    // Whether the rectangle shows is settled now: a later _focusrect waits
    // for the next change of focus.
    focusHighlighted_ = next && next->Clip() && ShowsFocusRect(*next->Clip());
    // A text field taking the focus, even again, has all its text
    // selected, once the focus events have run.
    auto selectAll = [next] {
        if (auto* field = next ? dynamic_cast<cTextFieldClip*>(next->Clip()) : nullptr) field->Select(0, SIZE_MAX);
    };
    if (old == next) {
        selectAll();
        return;
    }
    if (auto* field = old ? dynamic_cast<cTextFieldClip*>(old->Clip()) : nullptr) field->Deselect();
    if (focus_) vm_.Unpin(focus_);
    focus_ = next;
    if (next) vm_.Pin(next);
    auto call = [&](const cValue& target, const char* method, std::vector<cValue> args) {
        if (fromHost)
            vm_.CallMethodFromHost(target, method, args);
        else
            vm_.CallMethod(target, method, args);
    };
    const cValue oldValue(old), nextValue(next);
    if (old && vm_.GetMember(old, "onKillFocus").Object()) call(oldValue, "onKillFocus", {nextValue});
    if (next && vm_.GetMember(next, "onSetFocus").Object()) call(nextValue, "onSetFocus", {oldValue});
    cValue selection = vm_.GetMember(vm_.Global(), "Selection");
    if (selection.Object()) call(selection, "broadcastMessage", {cValue("onSetFocus"), oldValue, nextValue});
    if (focus_ == next) selectAll();
}

// A press in an input field puts the caret where it was, not a selection.
void cScriptHost::FocusByPress(double x, double y) {
    if (!root_) return;
    size_t caret = 0;
    cTextFieldClip* field = FieldAt(root_->Timeline(), Matrix(), x, y, 0, caret);
    if (!field || !field->TakesFocus()) {
        ChangeFocus(nullptr, true);
        return;
    }
    cObject* object = field->ScriptObject();
    vm_.Pin(object);
    ChangeFocus(object, true);
    if (focus_ == object && object->Clip() == field) field->Select(caret, caret);
    vm_.Unpin(object);
}

void cScriptHost::TypeText(const std::u32string& text) {
    auto* field = dynamic_cast<cTextFieldClip*>(Focus());
    if (field && !field->Field().readOnly) field->Type(vm_, text);
}

void cScriptHost::SelectAllText() {
    if (auto* field = dynamic_cast<cTextFieldClip*>(Focus())) field->Select(0, SIZE_MAX);
}

void cScriptHost::MoveCaret(bool forward) {
    auto* field = dynamic_cast<cTextFieldClip*>(Focus());
    if (!field) return;
    const size_t begin = field->SelectionBegin(), end = field->SelectionEnd();
    size_t caret = forward ? end : begin;
    if (begin == end) caret = forward ? caret + 1 : caret - (caret > 0);
    field->Select(caret, caret);
}

// The topmost visible field whose frame holds the stage point.
cTextFieldClip* cScriptHost::FieldAt(cTimelineInstance& timeline, const Matrix& toStage, double x, double y,
                                     int depth, size_t& caret) {
    if (depth > kMaxDepth) return nullptr;
    auto& objects = timeline.Objects();
    for (auto at = objects.rbegin(); at != objects.rend(); ++at) {
        DisplayObject& object = at->second;
        if (!object.visible || object.clipDepth != 0) continue;
        const Matrix matrix = toStage * object.matrix;
        if (object.timeline) {
            if (cTextFieldClip* found = FieldAt(*object.timeline, matrix, x, y, depth + 1, caret)) return found;
            continue;
        }
        Matrix toField;
        if (!object.editText || !Invert(matrix, &toField)) continue;
        const double fx = toField.a * x + toField.c * y + toField.tx;
        const double fy = toField.b * x + toField.d * y + toField.ty;
        const Rect& frame = object.editText->field.Layout().bounds;
        if (fx < frame.xMin || fx > frame.xMax || fy < frame.yMin || fy > frame.yMax) continue;
        cTextFieldClip* found = FieldClipOf(*object.editText);
        if (found) caret = found->CaretAt(fx, fy);
        return found;
    }
    return nullptr;
}

void cScriptHost::MoveFocusByTab(bool backwards) {
    const std::vector<cClip*> order = TabOrder();
    if (order.empty()) return;
    auto at = std::find(order.begin(), order.end(), Focus());
    size_t next = 0;
    if (at == order.end())
        next = backwards ? order.size() - 1 : 0;
    else if (backwards)
        next = (size_t(at - order.begin()) + order.size() - 1) % order.size();
    else
        next = (size_t(at - order.begin()) + 1) % order.size();
    cObject* nextObject = order[next]->ScriptObject();
    vm_.Pin(nextObject);
    if (auto* clip = dynamic_cast<cTimelineClip*>(order[next])) RollOverByKey(clip->Timeline());
    if (nextObject->Clip()) ChangeFocus(nextObject, true);
    vm_.Unpin(nextObject);
}

void cScriptHost::WindowFocusLost() {
    cTimelineInstance* left = hovered_;
    hovered_ = nullptr;
    hoveredByKey_ = false;
    Raise(left, PointerMove::RollOut);
    ChangeFocus(nullptr, true);
}

// A button or clip that Tab reaches rolls over as the pointer would make
// it, and what was over rolls out, before the focus moves.
void cScriptHost::RollOverByKey(cTimelineInstance& timeline) {
    cTimelineInstance* left = hovered_;
    hovered_ = &timeline;
    hoveredByKey_ = true;
    Raise(left, PointerMove::RollOut);
    if (hovered_ == &timeline) Raise(&timeline, PointerMove::RollOver);
}

// With a tabIndex on any of them, those with one in its order; otherwise
// all of them, row by row from the top left.
std::vector<cClip*> cScriptHost::TabOrder() {
    std::vector<TabStop> stops;
    if (root_) CollectTabStops(root_->Timeline(), stops, 0);
    const bool custom = std::any_of(stops.begin(), stops.end(), [](const TabStop& s) { return !std::isnan(s.tabIndex); });
    if (custom) {
        stops.erase(std::remove_if(stops.begin(), stops.end(), [](const TabStop& s) { return std::isnan(s.tabIndex); }),
                    stops.end());
        std::stable_sort(stops.begin(), stops.end(),
                         [](const TabStop& a, const TabStop& b) { return a.tabIndex < b.tabIndex; });
    } else {
        std::stable_sort(stops.begin(), stops.end(),
                         [](const TabStop& a, const TabStop& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    }
    std::vector<cClip*> order;
    for (const TabStop& stop : stops) order.push_back(stop.clip);
    return order;
}

void cScriptHost::CollectTabStops(cTimelineInstance& timeline, std::vector<TabStop>& stops, int depth) {
    if (depth > kMaxDepth) return;
    // tabChildren false hides what a clip, or the root, holds.
    if (cTimelineClip* self = ClipOf(&timeline)) {
        const cValue children = vm_.GetMember(self->ScriptObject(), "tabChildren");
        if (!children.IsUndefined() && !vm_.ToBoolean(children)) return;
    }
    for (auto& [at, object] : timeline.Objects()) {
        if (!object.visible) continue;
        if (object.editText) {
            // Only input fields, whatever tabEnabled says.
            cTextFieldClip* field = FieldClipOf(*object.editText);
            if (field && !object.editText->readOnly) AddTabStop(field, true, stops);
            continue;
        }
        if (!object.timeline) continue;
        cTimelineClip* clip = ClipOf(object.timeline.get());
        if (!clip) continue;
        AddTabStop(clip, TakesClicks(*object.timeline), stops);
        CollectTabStops(*object.timeline, stops, depth + 1);
    }
}

// tabEnabled decides when a script set it; else input fields, buttons,
// clips that act as buttons and anything given a tabIndex are in the order.
void cScriptHost::AddTabStop(cClip* clip, bool takesFocusByDefault, std::vector<TabStop>& stops) {
    cObject* object = clip->ScriptObject();
    TabStop stop{clip, 0, 0, std::nan("")};
    auto* field = dynamic_cast<cTextFieldClip*>(clip);
    const cValue index = field ? (std::isnan(field->tabIndex) ? cValue() : cValue(field->tabIndex))
                               : vm_.GetMember(object, "tabIndex");
    // Indexes order as 32-bit integers; -1 stands for none.
    const int32_t whole = vm_.ToInt32(index);
    if (!index.IsUndefined() && whole != -1) stop.tabIndex = whole;
    const cValue enabled = vm_.GetMember(object, "tabEnabled");
    const bool byDefault = takesFocusByDefault || !std::isnan(stop.tabIndex);
    if (enabled.IsUndefined() ? !byDefault : !vm_.ToBoolean(enabled)) return;
    ClipBox box;
    if (field) {
        // A field's corner: its frame in its parent, then on the stage.
        const Rect& frame = field->Field().field.Layout().bounds;
        stop.x = vm_.ToNumber(field->GetProperty(ClipProperty::X)) + frame.xMin / 20.0;
        stop.y = vm_.ToNumber(field->GetProperty(ClipProperty::Y)) + frame.yMin / 20.0;
        if (cClip* parent = field->Parent()) parent->ToStage(stop.x, stop.y);
    } else if (clip->Bounds(nullptr, box)) {
        stop.x = box.xMin;
        stop.y = box.yMin;
    }
    stops.push_back(stop);
}

}  // namespace swf
