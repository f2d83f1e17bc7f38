#include "swf/text_field_clip.h"

#include "swf/clip_geometry.h"
#include "swf/script_host.h"
#include "swf/text/text_encoding.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Scripts count depths from here down: their depth 0 is the timeline's 16384.
constexpr int32_t kScriptDepthBase = 16384;

}  // namespace

cTextFieldClip::cTextFieldClip(cScriptHost& host, cMachine& vm, cObject* prototype, cTimelineInstance& parent,
                               int32_t depth, EditTextInstance& field)
    : host_(host), vm_(vm), parent_(parent), depth_(depth), field_(field), object_(vm.NewClipObject(this)) {
    object_->SetProto(prototype);
    vm_.Pin(object_);
    host_.FieldAdded(*this);
}

// Scripts may still hold the object: it outlives the field, without a face.
cTextFieldClip::~cTextFieldClip() {
    host_.FieldGone(*this);
    object_->SetClip(nullptr);
    vm_.Unpin(object_);
}

// Looked for where it was last; a swap of depths sends it elsewhere.
DisplayObject* cTextFieldClip::Holder() {
    auto& objects = parent_.Objects();
    auto at = objects.find(depth_);
    if (at != objects.end() && at->second.editText.get() == &field_) return &at->second;
    for (auto& [depth, object] : objects) {
        if (object.editText.get() != &field_) continue;
        depth_ = depth;
        return &object;
    }
    return nullptr;
}

int cTextFieldClip::Depth() {
    Holder();
    return depth_;
}

// The copy is a new empty field of no size where the source stands: only
// its placement and whether it takes typing come along.
void cTextFieldClip::Duplicate(const std::string& name, int depth) {
    const DisplayObject* source = Holder();
    if (!source) return;
    const Matrix matrix = source->matrix;
    const ScriptGeometry geometry = source->geometry;
    const ColorTransform colorTransform = source->colorTransform;
    const bool readOnly = field_.readOnly;
    DisplayObject* copy = parent_.PlaceFieldFromScript(depth, Rect{}, name);
    if (!copy) return;
    copy->matrix = matrix;
    copy->geometry = geometry;
    copy->colorTransform = colorTransform;
    copy->editText->readOnly = readOnly;
}

void cTextFieldClip::Changed() { parent_.MarkChanged(); }

cClip* cTextFieldClip::Parent() { return host_.ClipOf(&parent_); }

cClip* cTextFieldClip::Owner() { return Parent(); }

std::string cTextFieldClip::Name() {
    DisplayObject* holder = Holder();
    if (!holder) return std::string();
    return holder->name.empty() ? defaultName_ : holder->name;
}

void cTextFieldClip::NameIfUnnamed(uint64_t& unnamedCount) {
    DisplayObject* holder = Holder();
    if (!holder || !holder->name.empty() || !defaultName_.empty()) return;
    defaultName_ = "instance" + std::to_string(++unnamedCount);
}

// "v", "clip.v", "/clip:v", "_root.v": the part before the last colon or
// dot is a path from the field's timeline.
cObject* cTextFieldClip::VariableHolder(std::string& name) {
    cObject* base = vm_.ClipObjectOf(Parent());
    const std::string& variable = field_.variable;
    if (!base || variable.empty()) return nullptr;
    size_t cut = variable.rfind(':');
    if (cut == std::string::npos) cut = variable.rfind('.');
    if (cut == std::string::npos) {
        name = variable;
        return base;
    }
    name = variable.substr(cut + 1);
    return cut == 0 ? base : vm_.ResolvePath(base, variable.substr(0, cut));
}

void cTextFieldClip::ShowVariable() {
    std::string name;
    cObject* holder = VariableHolder(name);
    if (!holder) return;
    cValue value = vm_.GetMember(holder, name);
    if (value.IsUndefined()) {
        vm_.SetMember(holder, name, TextValue());
        return;
    }
    std::u32string text = DecodeUtf8(vm_.ToString(value));
    if (text == field_.field.Text()) return;
    if (field_.html)
        field_.field.SetHtmlText(text);
    else
        field_.field.SetText(text);
    Changed();
}

void cTextFieldClip::StoreVariable(cMachine& vm) {
    std::string name;
    if (cObject* holder = VariableHolder(name)) vm.SetMember(holder, name, TextValue());
}

void cTextFieldClip::SetEmbedFonts(bool embedded) {
    field_.embedFonts = embedded;
    TextFieldSettings settings = field_.field.Settings();
    settings.outlines = embedded;
    field_.field.SetSettings(settings);
    field_.field.SetFonts(FieldFonts(parent_.Movie(), embedded));
    Changed();
}

cValue cTextFieldClip::TextValue() { return EncodeUtf8(field_.field.Text()); }

cValue cTextFieldClip::GetProperty(ClipProperty property) {
    DisplayObject* holder = Holder();
    Matrix matrix = holder ? holder->matrix : Matrix();
    const Rect& bounds = field_.field.Layout().bounds;
    switch (property) {
    case ClipProperty::X: return (matrix.tx + AutoSizeShift()) / 20;
    case ClipProperty::Y: return matrix.ty / 20;
    case ClipProperty::XScale: return ScaleX(matrix);
    case ClipProperty::YScale: return ScaleY(matrix);
    case ClipProperty::Rotation: return RotationDegrees(matrix);
    case ClipProperty::Alpha: return holder ? holder->colorTransform.aMult * 100.0 / 256 : 100.0;
    case ClipProperty::Visible: return holder ? holder->visible : true;
    case ClipProperty::Name: return Name();
    case ClipProperty::Target: return vm_.ClipPath(this);
    case ClipProperty::Width: return std::fabs(bounds.Width() * ScaleX(matrix) / 100) / 20;
    case ClipProperty::Height: return std::fabs(bounds.Height() * ScaleY(matrix) / 100) / 20;
    case ClipProperty::HighQuality: return 1;
    case ClipProperty::Quality: return "HIGH";
    case ClipProperty::FocusRect: return FocusRectValue(host_.Settings().focusRect, &focusRect_, vm_.Version());
    default: return {};
    }
}

void cTextFieldClip::SetProperty(ClipProperty property, double number, const std::string& text) {
    if (property == ClipProperty::FocusRect) {
        if (!std::isnan(number)) host_.Settings().focusRect = number != 0;
        return;
    }
    // Hiding what has the focus takes it away first; its events may even
    // remove this clip.
    if (property == ClipProperty::Visible && number == 0 && !host_.DropFocusWithin(*this)) return;
    DisplayObject* holder = Holder();
    if (!holder || (std::isnan(number) && property != ClipProperty::Name)) return;
    Matrix& matrix = holder->matrix;
    switch (property) {
    case ClipProperty::X: matrix.tx = std::clamp(number, -1e8, 1e8) * 20 - AutoSizeShift(); break;
    case ClipProperty::Y: matrix.ty = std::clamp(number, -1e8, 1e8) * 20; break;
    case ClipProperty::XScale: SetScaleX(matrix, number); break;
    case ClipProperty::YScale: SetScaleY(matrix, number); break;
    case ClipProperty::Rotation: SetRotation(matrix, number); break;
    case ClipProperty::Alpha: holder->colorTransform.aMult = int32_t(std::clamp(number, -1e6, 1e6) * 256 / 100); break;
    case ClipProperty::Visible: holder->visible = number != 0; break;
    case ClipProperty::Name: holder->name = text; break;
    case ClipProperty::Width: SetSize(number, true); break;
    case ClipProperty::Height: SetSize(number, false); break;
    default: return;
    }
    Changed();
}

// autoSize keeps the frame's right edge or centre by moving its left edge,
// and scripts see that move in _x.
double cTextFieldClip::AutoSizeShift() const {
    return field_.field.Layout().bounds.xMin - field_.field.Settings().box.bounds.xMin;
}

// A field's width and height are its frame's, not a scale: the text keeps
// its size and is laid out again in the new frame.
void cTextFieldClip::SetSize(double pixels, bool width) {
    TextFieldSettings settings = field_.field.Settings();
    Rect& frame = settings.box.bounds;
    const int32_t twips = int32_t(std::clamp(pixels, 0.0, 1e6) * 20);
    if (width)
        frame.xMax = frame.xMin + twips;
    else
        frame.yMax = frame.yMin + twips;
    field_.field.SetSettings(settings);
}

// Only fields that scripts created can go; this object is gone when
// RemoveAt returns.
void cTextFieldClip::Remove() {
    if (!Holder() || depth_ < kScriptDepthBase) return;
    if (host_.DropFocusWithin(*this)) parent_.RemoveAt(depth_);
}

}  // namespace swf
