// What the keyboard and the clipboard do to a text field: typed or pasted
// text, and the caret a press places.
#include "swf/text/restrict_filter.h"
#include "swf/text/text_encoding.h"
#include "swf/text_field_clip.h"

#include <algorithm>
#include <cmath>

namespace swf {

// The text takes the selection's place, each character as restrict lets it
// in and no further than maxChars; the caret follows it, the bound variable
// takes the new text and the field's onChanged hears of it.
void cTextFieldClip::Type(cMachine& vm, const std::u32string& typed) {
    std::u32string accepted;
    for (char32_t c : typed) {
        if (c == U'\n') c = U'\r';
        if (c == U'\r' && !field_.multiline) continue;
        if (restrict) {
            const auto allowed = RestrictedCharacter(*restrict, c);
            if (!allowed) continue;
            c = *allowed;
        }
        accepted += c;
    }
    std::u32string text = field_.field.Text();
    const size_t begin = SelectionBegin(), end = SelectionEnd();
    if (field_.maxChars) {
        const size_t kept = text.size() - (end - begin);
        accepted.resize(std::min(accepted.size(), field_.maxChars > kept ? field_.maxChars - kept : 0));
    }
    if (accepted.empty()) return;
    text.replace(begin, end - begin, accepted);
    field_.field.SetText(text);
    Select(begin + accepted.size(), begin + accepted.size());
    Changed();
    StoreVariable(vm);
    cObject* object = object_;
    if (vm.GetMember(object, "onChanged").Object()) vm.CallMethodFromHost(object, "onChanged", {cValue(object)});
}

// The line under the point (the nearest at the top or bottom), then the
// character edge nearest it on that line.
size_t cTextFieldClip::CaretAt(double x, double y) const {
    const TextLayout& layout = field_.field.Layout();
    if (layout.lines.empty() || layout.characterX.empty()) return 0;
    const TextLine* line = &layout.lines.front();
    for (const TextLine& candidate : layout.lines)
        if (y >= candidate.top) line = &candidate;
    size_t best = line->begin;
    for (size_t i = line->begin; i <= line->end && i < layout.characterX.size(); ++i)
        if (std::fabs(layout.characterX[i] - x) < std::fabs(layout.characterX[best] - x)) best = i;
    return best;
}

}  // namespace swf
