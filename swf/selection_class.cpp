#include "swf/selection_class.h"

#include "swf/avm1/machine.h"
#include "swf/text_field_clip.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace swf {

namespace {

// The focused field once it has a selection: the focus events run before
// the field selects its text.
cTextFieldClip* FocusedField(cMachine& vm) {
    auto* field = dynamic_cast<cTextFieldClip*>(vm.Host().Focus());
    return field && field->HasSelection() ? field : nullptr;
}

cValue GetFocus(cMachine& vm, const cCall&) {
    cClip* focus = vm.Host().Focus();
    return focus ? cValue(vm.ClipPath(focus)) : cValue::Null();
}

// A clip, a button, a text field or a path to one; null or undefined take
// the focus away. Anything else is refused.
cValue SetFocus(cMachine& vm, const cCall& call) {
    const cValue target = call.Arg(0);
    if (target.IsNullish()) {
        vm.Host().SetFocus(nullptr);
        return true;
    }
    cClip* clip = vm.ClipOf(target);
    if (!clip && target.IsString()) {
        cClip* root = vm.Host().Level(0);
        if (root) clip = vm.ClipOf(cValue(vm.ResolvePath(root->ScriptObject(), vm.ToString(target))));
    }
    return clip && vm.Host().SetFocus(clip);
}

cValue GetBeginIndex(cMachine& vm, const cCall&) {
    cTextFieldClip* field = FocusedField(vm);
    return field ? cValue(double(field->SelectionBegin())) : cValue(-1);
}

cValue GetEndIndex(cMachine& vm, const cCall&) {
    cTextFieldClip* field = FocusedField(vm);
    return field ? cValue(double(field->SelectionEnd())) : cValue(-1);
}

cValue GetCaretIndex(cMachine& vm, const cCall&) {
    cTextFieldClip* field = FocusedField(vm);
    return field ? cValue(double(field->Caret())) : cValue(-1);
}

// setSelection(begin, end): both are needed; the caret goes to `end`.
cValue SetSelection(cMachine& vm, const cCall& call) {
    auto* field = dynamic_cast<cTextFieldClip*>(vm.Host().Focus());
    if (!field || call.Count() < 2) return {};
    auto index = [&](size_t i) {
        const double n = vm.ToNumber(call.Arg(i));
        return std::isfinite(n) && n > 0 ? size_t(std::min(n, 1e9)) : size_t(0);
    };
    field->Select(index(0), index(1));
    return {};
}

const cMethodEntry kMethods[] = {
    {"getFocus", GetFocus},           {"setFocus", SetFocus},       {"getBeginIndex", GetBeginIndex},
    {"getEndIndex", GetEndIndex},     {"getCaretIndex", GetCaretIndex}, {"setSelection", SetSelection},
};

}  // namespace

void InstallSelection(cMachine& vm) {
    cObject* selection = vm.NewObject();
    vm.DefineMethods(selection, kMethods, std::size(kMethods));
    vm.CallMethod(vm.GetMember(vm.Global(), "AsBroadcaster"), "initialize", {selection});
    vm.DefineHidden(vm.Global(), "Selection", selection);
}

}  // namespace swf
