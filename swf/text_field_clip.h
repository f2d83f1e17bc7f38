// The script face of one text field: its object (a TextField), its place in
// the clip tree, and the display properties it shares with clips. The
// field's own properties (text, colours, formats) are TextField's, in
// text_field_class.cpp; they reach the field through Field().
#pragma once

#include "swf/avm1/clip_host.h"
#include "swf/avm1/machine.h"
#include "swf/movie/edit_text_instance.h"
#include "swf/movie/timeline_instance.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace swf {

class cScriptHost;

class cTextFieldClip : public cClip, public cFieldFace {
public:
    cTextFieldClip(cScriptHost& host, cMachine& vm, cObject* prototype, cTimelineInstance& parent, int32_t depth,
                   EditTextInstance& field);
    ~cTextFieldClip() override;
    cTextFieldClip(const cTextFieldClip&) = delete;
    cTextFieldClip& operator=(const cTextFieldClip&) = delete;

    EditTextInstance& Field() { return field_; }
    // Lays the field out again after a change and asks for a new picture.
    void Changed();
    // Where it sits now: a swap of depths may have moved it.
    int Depth() override;
    // The timeline whose variables a bound field shows.
    cClip* Owner();

    // The text as scripts and the bound variable read it.
    cValue TextValue();
    void SetEmbedFonts(bool embedded);

    // Binding to a variable: the field shows the variable's value; a script
    // that sets the field's text sets the variable too. A variable that is
    // undefined takes the field's text.
    void ShowVariable();
    void StoreVariable(cMachine& vm);

    // The selection runs from where it was started (the anchor) to the
    // caret, either way round; indexes stay within the text as it changes.
    size_t SelectionBegin() const { return std::min(Clamped(anchor_), Clamped(caret_)); }
    size_t SelectionEnd() const { return std::max(Clamped(anchor_), Clamped(caret_)); }
    size_t Caret() const { return Clamped(caret_); }
    void Select(size_t anchor, size_t caret) {
        anchor_ = Clamped(anchor);
        caret_ = Clamped(caret);
        selected_ = true;
        ShowCaret();
    }
    // False until the field takes the focus or a script selects, and again
    // once it loses the focus.
    bool HasSelection() const { return selected_; }
    void Deselect() {
        selected_ = false;
        ShowCaret();
    }
    // Focus by mouse or Tab: input fields and selectable ones take it.
    bool TakesFocus() const { return !field_.readOnly || field_.selectable; }
    // NaN until a script sets one.
    double tabIndex = std::nan("");
    // What typing may put in (TextField.restrict); none: anything.
    std::optional<std::u32string> restrict;

    // Typing or pasting (text_field_typing.cpp).
    void Type(cMachine& vm, const std::u32string& typed);
    // The caret index nearest a point of the field's own space (twips).
    size_t CaretAt(double x, double y) const;

    cObject* ScriptObject() override { return object_; }
    cClip* Parent() override;
    cClip* Child(const std::string&) override { return nullptr; }
    std::string Name() override;
    // A field its placement gave no name gets the next "instanceN", counted
    // with the unnamed sprites.
    void NameIfUnnamed(uint64_t& unnamedCount);
    bool IsTextField() const override { return true; }

    cValue GetProperty(ClipProperty property) override;
    void SetProperty(ClipProperty property, double number, const std::string& text) override;
    void SetOwnFocusRect(const cValue& on) override { focusRect_ = on; }

    void GotoFrame(int, bool) override {}
    int FrameOfLabel(const std::string&) override { return -1; }
    void CallFrame(int) override {}
    void Play() override {}
    void Stop() override {}
    bool FrameLoaded(int) override { return false; }
    void Duplicate(const std::string& name, int depth) override;
    void Remove() override;
    void StartDrag(bool, const double*) override {}
    void StopDrag() override {}

private:
    DisplayObject* Holder();
    // The object holding the bound variable, and its name there.
    cObject* VariableHolder(std::string& name);
    void SetSize(double pixels, bool width);
    double AutoSizeShift() const;

    cScriptHost& host_;
    cMachine& vm_;
    cTimelineInstance& parent_;
    int32_t depth_;
    EditTextInstance& field_;
    std::string defaultName_;
    cObject* object_;
    // While the field has the focus, takes typing and has nothing selected.
    void ShowCaret() {
        const bool shows = selected_ && !field_.readOnly && anchor_ == caret_;
        field_.field.ShowCaret(shows ? std::optional<size_t>(caret_) : std::nullopt);
    }
    size_t Clamped(size_t index) const { return std::min(index, field_.field.Text().size()); }

    size_t anchor_ = 0, caret_ = 0;
    bool selected_ = false;
    cValue focusRect_ = cValue::Null();
};

}  // namespace swf
