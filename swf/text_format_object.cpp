#include "swf/text_format_object.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

const char* const kAlignNames[] = {"left", "right", "center", "justify"};

double Pixels(cMachine& vm, const cValue& v) {
    double n = vm.ToNumber(v);
    return std::isfinite(n) ? std::clamp(std::round(n), -1e6, 1e6) : 0;
}

struct FormatProperty {
    const char* name;
    cValue (*get)(const TextFormat&);
    void (*set)(cMachine&, const cValue&, TextFormat&);
    bool (*same)(const TextFormat&, const TextFormat&);
};

// The order of the constructor's arguments, then the rest.
const FormatProperty kProperties[] = {
    {"font", [](const TextFormat& f) { return cValue(f.font); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.font = vm.ToString(v); },
     [](const TextFormat& a, const TextFormat& b) { return a.font == b.font; }},
    {"size", [](const TextFormat& f) { return cValue(f.size); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.size = std::clamp(Pixels(vm, v), 0.0, 1000.0); },
     [](const TextFormat& a, const TextFormat& b) { return a.size == b.size; }},
    {"color", [](const TextFormat& f) { return cValue(double(f.color.r << 16 | f.color.g << 8 | f.color.b)); },
     [](cMachine& vm, const cValue& v, TextFormat& f) {
         uint32_t rgb = uint32_t(vm.ToInt32(v));
         f.color = Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
     },
     [](const TextFormat& a, const TextFormat& b) { return a.color == b.color; }},
    {"bold", [](const TextFormat& f) { return cValue(f.bold); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.bold = vm.ToBoolean(v); },
     [](const TextFormat& a, const TextFormat& b) { return a.bold == b.bold; }},
    {"italic", [](const TextFormat& f) { return cValue(f.italic); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.italic = vm.ToBoolean(v); },
     [](const TextFormat& a, const TextFormat& b) { return a.italic == b.italic; }},
    {"underline", [](const TextFormat& f) { return cValue(f.underline); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.underline = vm.ToBoolean(v); },
     [](const TextFormat& a, const TextFormat& b) { return a.underline == b.underline; }},
    {"url", [](const TextFormat& f) { return cValue(f.url); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.url = vm.ToString(v); },
     [](const TextFormat& a, const TextFormat& b) { return a.url == b.url; }},
    {"target", [](const TextFormat& f) { return cValue(f.target); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.target = vm.ToString(v); },
     [](const TextFormat& a, const TextFormat& b) { return a.target == b.target; }},
    {"align", [](const TextFormat& f) { return cValue(kAlignNames[int(f.align)]); },
     [](cMachine& vm, const cValue& v, TextFormat& f) {
         const std::string name = vm.ToString(v);
         for (int i = 0; i < 4; ++i)
             if (name == kAlignNames[i]) f.align = TextAlign(i);
     },
     [](const TextFormat& a, const TextFormat& b) { return a.align == b.align; }},
    {"leftMargin", [](const TextFormat& f) { return cValue(f.leftMargin); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.leftMargin = std::max(0.0, Pixels(vm, v)); },
     [](const TextFormat& a, const TextFormat& b) { return a.leftMargin == b.leftMargin; }},
    {"rightMargin", [](const TextFormat& f) { return cValue(f.rightMargin); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.rightMargin = std::max(0.0, Pixels(vm, v)); },
     [](const TextFormat& a, const TextFormat& b) { return a.rightMargin == b.rightMargin; }},
    {"indent", [](const TextFormat& f) { return cValue(f.indent); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.indent = Pixels(vm, v); },
     [](const TextFormat& a, const TextFormat& b) { return a.indent == b.indent; }},
    {"leading", [](const TextFormat& f) { return cValue(f.leading); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.leading = Pixels(vm, v); },
     [](const TextFormat& a, const TextFormat& b) { return a.leading == b.leading; }},
    {"blockIndent", [](const TextFormat& f) { return cValue(f.blockIndent); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.blockIndent = std::max(0.0, Pixels(vm, v)); },
     [](const TextFormat& a, const TextFormat& b) { return a.blockIndent == b.blockIndent; }},
    {"kerning", [](const TextFormat& f) { return cValue(f.kerning); },
     [](cMachine& vm, const cValue& v, TextFormat& f) { f.kerning = vm.ToBoolean(v); },
     [](const TextFormat& a, const TextFormat& b) { return a.kerning == b.kerning; }},
};

// new TextFormat(font, size, color, bold, italic, underline, url, target,
// align, leftMargin, rightMargin, indent, leading): every property starts
// null and takes its argument when one is given.
cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self) return {};
    size_t i = 0;
    for (const FormatProperty& p : kProperties) {
        cValue arg = i < 13 ? call.Arg(i) : cValue();
        vm.SetMember(self, p.name, arg.IsNullish() ? cValue::Null() : arg);
        ++i;
    }
    for (const char* name : {"bullet", "tabStops", "letterSpacing"}) vm.SetMember(self, name, cValue::Null());
    return {};
}

}  // namespace

void InstallTextFormat(cMachine& vm) {
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, vm.NewObject());
    vm.DefineHidden(vm.Global(), "TextFormat", ctor);
}

cObject* MakeFormatObject(cMachine& vm, const std::vector<const TextFormat*>& formats) {
    cValue made = vm.Construct(vm.GetMember(vm.Global(), "TextFormat"), {});
    cObject* object = made.Object();
    if (!object || formats.empty()) return object;
    for (const FormatProperty& p : kProperties) {
        const bool shared = std::all_of(formats.begin(), formats.end(),
                                        [&](const TextFormat* f) { return p.same(*f, *formats.front()); });
        vm.SetMember(object, p.name, shared ? p.get(*formats.front()) : cValue::Null());
    }
    return object;
}

void ApplyFormatObject(cMachine& vm, cObject* object, TextFormat& format) {
    for (const FormatProperty& p : kProperties) {
        cValue v = vm.GetMember(object, p.name);
        if (!v.IsNullish()) p.set(vm, v, format);
    }
}

}  // namespace swf
