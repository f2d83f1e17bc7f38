/*
 * Builds the scripts' TextFormat class and converts between its objects and the engine's
 * TextFormat records. The kSlots table drives the prototype: each name gets a native getter and
 * setter, and the setter converts the script's value and keeps it in a hidden own property of the
 * object. The constructor sends its first arguments through that same conversion, with lengths cut
 * rather than clamped. The kProperties table drives the other direction: MakeFormatObject reads
 * what a range of formats share into a new object, and ApplyFormatObject writes an object's
 * non-null properties back into one format.
 */
#include "swf/text_format_object.h"

#include "swf/text/text_encoding.h"
#include "swf/text_extent.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace swf {

namespace {

// The getter indexes this by int(f.align) and the setter turns position i into TextAlign(i), so
// its order must follow TextAlign's numbering.
const char* const kAlignNames[] = {"left", "right", "center", "justify"};

// Rounds to a whole number and clamps to ±1e6, so 12.4 gives 12 and 2e7 gives 1e6; NaN and
// infinities give 0.
double Pixels(cMachine& vm, const cValue& v) {
    double n = vm.ToNumber(v);
    return std::isfinite(n) ? std::clamp(std::round(n), -1e6, 1e6) : 0;
}

// One row per property: read it from a format as a script value, write a converted script value
// into a format, and tell whether two formats agree on it.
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
         // ToInt32 then unsigned, so -1 wraps to all ones; 0xFF8000 gives r 255, g 128, b 0, and
         // alpha is always 255.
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
         // An unknown name leaves align as it was.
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
    {"letterSpacing", [](const TextFormat& f) { return cValue(f.letterSpacing); },
     [](cMachine& vm, const cValue& v, TextFormat& f) {
         // A non-finite spacing is ignored; a finite one is clamped to ±1e4 but not rounded.
         const double n = vm.ToNumber(v);
         if (std::isfinite(n)) f.letterSpacing = std::clamp(n, -1e4, 1e4);
     },
     [](const TextFormat& a, const TextFormat& b) { return a.letterSpacing == b.letterSpacing; }},
};

// Scripts' values, as TextFormat's setters hold them. Where the text has
// no value the property is null.
enum class Slot { Font, Text, Size, Indent, Margin, Color, Flag, Number, Align, Display, TabStops };

// Pairs a script property name with the conversion its setter applies.
struct SlotSpec {
    const char* name;
    Slot slot;
};

// The constructor's arguments come first, in its order.
constexpr SlotSpec kSlots[] = {
    {"font", Slot::Font},         {"size", Slot::Size},       {"color", Slot::Color},
    {"bold", Slot::Flag},         {"italic", Slot::Flag},        {"underline", Slot::Flag},
    {"url", Slot::Text},          {"target", Slot::Text},        {"align", Slot::Align},
    {"leftMargin", Slot::Margin}, {"rightMargin", Slot::Margin}, {"indent", Slot::Indent},
    {"leading", Slot::Indent},    {"blockIndent", Slot::Indent}, {"tabStops", Slot::TabStops},
    {"bullet", Slot::Flag},       {"kerning", Slot::Flag},       {"letterSpacing", Slot::Number},
    {"display", Slot::Display},
};
// The first 13 entries of kSlots, font through leading, in the constructor's parameter order.
constexpr size_t kConstructorArguments = 13;
// Counted in decoded code points, so a cut never splits a UTF-8 sequence.
constexpr size_t kMaxFontName = 64;  // characters
// More stops than any line could use; a hostile length stops here.
constexpr size_t kMaxTabStops = 1000;

// Whole pixels, halves to even; what no 32-bit integer holds reads as the
// smallest one.
double WholePixels(double n) {
    // nearbyint follows the rounding mode, by default to even: 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(n) || std::fabs(n) >= 2147483648.0) return -2147483648.0;
    const double whole = std::nearbyint(n);
    // A value just under 2^31 can round up to it, e.g. 2147483647.6, and then also reads as the
    // smallest int32.
    return whole >= 2147483648.0 ? -2147483648.0 : whole;
}

// ECMAScript's ToUint32: colours wrap rather than clamp.
double Uint32Of(double n) {
    // NaN and infinities give 0; -1 gives fmod -1, plus 2^32 is 4294967295.
    if (!std::isfinite(n)) return 0;
    const double wrapped = std::fmod(std::trunc(n), 4294967296.0);
    return wrapped < 0 ? wrapped + 4294967296.0 : wrapped;
}

// Sizes, indents and margins: the slots converted by Length, or by ToInt32 while constructing.
bool IsLength(Slot slot) { return slot == Slot::Size || slot == Slot::Indent || slot == Slot::Margin; }

// Lengths as setters take them. Version 7 cuts toward zero and holds
// indents, like margins, at zero or more; version 8 rounds and lets indents
// and leading be negative.
double Length(cMachine& vm, Slot slot, const cValue& v) {
    // Before version 8, ToInt32 cuts toward zero, so an indent of -3.7 gives -3 and then 0, while
    // a size keeps -3.
    if (vm.Version() < 8) {
        const double n = vm.ToInt32(v);
        return slot == Slot::Size ? n : std::max(0.0, n);
    }
    // From version 8 a margin that is NaN or negative becomes 0; other lengths go through
    // WholePixels, where NaN gives the smallest int32.
    const double n = vm.ToNumber(v);
    if (slot == Slot::Margin && (std::isnan(n) || n < 0)) return 0;
    return WholePixels(n);
}

// What a setter stores; `old` stays for values it refuses. The
// constructor cuts lengths toward zero and lets them all be negative.
cValue Converted(cMachine& vm, Slot slot, const cValue& v, const cValue& old, bool constructing) {
    // Tested before the nullish check so that null and undefined also become "block"; only "none"
    // and "inline" survive as given.
    if (slot == Slot::Display) {
        const std::string name = v.IsNullish() ? std::string() : vm.ToString(v);
        return name == "none" || name == "inline" ? name : "block";
    }
    // Null or undefined clears a slot to null, except align, which keeps its stored value.
    if (v.IsNullish()) return slot == Slot::Align ? old : cValue::Null();
    // While constructing, every length is ToInt32 with no clamp, whatever the version.
    if (IsLength(slot)) return constructing ? double(vm.ToInt32(v)) : Length(vm, slot, v);
    switch (slot) {
    case Slot::Font: {
        std::u32string name = DecodeUtf8(vm.ToString(v));
        return EncodeUtf8(name.substr(0, kMaxFontName));
    }
    case Slot::Text: return vm.ToString(v);
    case Slot::Size:
    case Slot::Indent:
    case Slot::Margin: break;  // lengths, above
    case Slot::Color: return Uint32Of(vm.ToNumber(v));
    case Slot::Flag: return vm.ToBoolean(v);
    case Slot::Number: return vm.ToNumber(v);
    case Slot::Align: {
        const std::string name = vm.ToString(v);
        for (const char* known : kAlignNames)
            if (name == known) return name;
        return old;
    }
    case Slot::Display: break;  // above
    // Anything that is not an object keeps the stored list. A length of 2.9 gives 2 stops, and one
    // over 1000 gives 1000; each stop is made whole by WholePixels.
    case Slot::TabStops: {
        // Any object with a length serves, as an array does.
        cObject* list = v.Object();
        if (!list) return old;
        const double length = vm.ToNumber(vm.GetMember(list, "length"));
        const size_t count = std::isfinite(length) ? size_t(std::clamp(length, 0.0, double(kMaxTabStops))) : 0;
        std::vector<cValue> stops;
        for (size_t i = 0; i < count; ++i)
            stops.push_back(WholePixels(vm.ToNumber(vm.GetMember(list, std::to_string(i)))));
        return vm.NewArray(std::move(stops));
    }
    }
    return old;
}

// Each slot is kept on the object under a name no script writes.
std::string StoreKey(cMachine& vm, size_t i) { return vm.Key(std::string("\x01") + kSlots[i].name); }

// A slot never stored, or a call on something other than an object, reads as null.
template <size_t I>
cValue GetSlot(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    cProperty* stored = self ? self->FindOwn(StoreKey(vm, I)) : nullptr;
    return stored ? stored->value : cValue::Null();
}

// The slot's stored value is passed as `old`, so a value Converted refuses leaves it unchanged;
// the slot is defined non-enumerable.
void StoreSlot(cMachine& vm, cObject* self, size_t i, const cValue& v, bool constructing) {
    const std::string key = StoreKey(vm, i);
    cProperty* stored = self->FindOwn(key);
    cValue value = Converted(vm, kSlots[i].slot, v, stored ? stored->value : cValue::Null(), constructing);
    self->Define(key, key, value, propDontEnum).value = value;
}

// A setter called on a non-object does nothing; it always returns undefined.
template <size_t I>
cValue SetSlot(cMachine& vm, const cCall& call) {
    if (cObject* self = call.self.Object()) StoreSlot(vm, self, I, call.Arg(0), false);
    return {};
}

// Native functions carry no index of their own, so one getter and one setter are stamped out per
// kSlots position and paired with that name on the prototype.
template <size_t... I>
void DefineSlots(cMachine& vm, cObject* proto, std::index_sequence<I...>) {
    const NativeFunction getters[] = {GetSlot<I>...};
    const NativeFunction setters[] = {SetSlot<I>...};
    for (size_t i = 0; i < sizeof...(I); ++i) {
        cProperty& property = proto->Define(vm.Key(kSlots[i].name), kSlots[i].name, cValue());
        property.getter = vm.NewNativeFunction(getters[i]);
        property.setter = vm.NewNativeFunction(setters[i]);
    }
}

// new TextFormat(font, size, color, bold, italic, underline, url, target,
// align, leftMargin, rightMargin, indent, leading): the arguments given go
// through the setters; display starts as "block".
cValue Construct(cMachine& vm, const cCall& call) {
    // Only the arguments actually passed are stored; the slots of missing ones keep reading null.
    cObject* self = call.self.Object();
    if (!self) return {};
    for (size_t i = 0; i < kConstructorArguments && i < call.Count(); ++i) StoreSlot(vm, self, i, call.Arg(i), true);
    vm.SetMember(self, "display", "block");
    return {};
}

}  // namespace

// The prototype gets its slot accessors, then InstallTextExtent's members; the constructor is put
// on the global object as a hidden property.
void InstallTextFormat(cMachine& vm) {
    cObject* ctor = vm.NewNativeFunction(Construct);
    cObject* proto = vm.MakeClass(ctor, vm.NewObject());
    DefineSlots(vm, proto, std::make_index_sequence<std::size(kSlots)>());
    InstallTextExtent(vm, proto);
    vm.DefineHidden(vm.Global(), "TextFormat", ctor);
}

// The constructor is looked up on the global object at each call. If it yields no object, that
// null is returned; with no formats the new object is returned as constructed.
cObject* MakeFormatObject(cMachine& vm, const std::vector<const TextFormat*>& formats) {
    cValue made = vm.Construct(vm.GetMember(vm.Global(), "TextFormat"), {});
    cObject* object = made.Object();
    if (!object || formats.empty()) return object;
    // A property is null unless every format equals the first: bold in two runs and not in a third
    // reads null.
    for (const FormatProperty& p : kProperties) {
        const bool shared = std::all_of(formats.begin(), formats.end(),
                                        [&](const TextFormat* f) { return p.same(*f, *formats.front()); });
        vm.SetMember(object, p.name, shared ? p.get(*formats.front()) : cValue::Null());
    }
    // What fields have no way to vary.
    vm.SetMember(object, "bullet", false);
    // Always an empty array here, whatever the formats hold.
    vm.SetMember(object, "tabStops", vm.NewArray());
    return object;
}

// Null and undefined leave the format's value as it was; only kProperties' names are read, so
// bullet, tabStops and display never reach the format.
void ApplyFormatObject(cMachine& vm, cObject* object, TextFormat& format) {
    for (const FormatProperty& p : kProperties) {
        cValue v = vm.GetMember(object, p.name);
        if (!v.IsNullish()) p.set(vm, v, format);
    }
}

}  // namespace swf
