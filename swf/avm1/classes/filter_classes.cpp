// flash.filters.BitmapFilter and its subclasses (version 8 on). Each object
// keeps a Filter record; its properties read and write the record's fields,
// clamped to what the player can draw, as they would be read back from a
// file.
#include "swf/avm1/classes/filter_classes.h"

#include "swf/avm1/classes/bitmap_data_class.h"
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/geom_package.h"
#include "swf/avm1/machine.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace swf {

namespace {

// Hung on each filter object as its native state; every accessor, the constructor and clone reach
// the Filter record through it.
struct cFilterState : cNativeState {
    Filter filter;
    // A gradient keeps sixteen stops; `filter` holds as many as its colours
    // count, and stops past them come back when the count grows again.
    std::vector<Rgba> stopColors;
    std::vector<uint8_t> stopRatios;
    cValue mapBitmap;  // a displacement map's picture, whatever the script gave
    // Only mapBitmap can hold a script object, so it is the only reference this state reports.
    void VisitReferences(std::vector<cObject*>& out) const override {
        if (cObject* o = mapBitmap.Object()) out.push_back(o);
    }
};

cFilterState* StateOf(const cValue& v) {
    cObject* o = v.Object();
    // The dynamic_cast makes objects that carry some other native state count as no filter:
    // getters then give undefined and setters do nothing.
    return o ? dynamic_cast<cFilterState*>(o->NativeState()) : nullptr;
}

double Clamped(cMachine& vm, const cValue& v, double least, double most) {
    double n = vm.ToNumber(v);
    // NaN takes the lower bound: blurX NaN becomes 0, while scaleX NaN becomes -65535.
    return std::isnan(n) ? least : std::clamp(n, least, most);
}

// The byte is truncated, not rounded: 0.5 gives 127.
uint8_t AlphaByte(cMachine& vm, const cValue& v) { return uint8_t(Clamped(vm, v, 0, 1) * 255); }

void SetRgb(cMachine& vm, const cValue& v, Rgba& color) {
    // ToInt32 first, then the top byte is dropped: 0x80FF0000 gives r 255, g 0, b 0. Alpha is left
    // as it was.
    uint32_t rgb = uint32_t(vm.ToInt32(v));
    color.r = uint8_t(rgb >> 16), color.g = uint8_t(rgb >> 8), color.b = uint8_t(rgb);
}

cValue Rgb(const Rgba& c) { return double(c.r << 16 | c.g << 8 | c.b); }

// onTop is checked first, so a full filter reads as "full" whatever inner says.
const char* TypeName(const Filter& f) { return f.onTop ? "full" : f.inner ? "inner" : "outer"; }

// Names other than these make a full bevel or glow.
void SetType(cMachine& vm, const cValue& v, Filter& f) {
    const std::string name = vm.ToString(v);
    // "inner" sets inner only, "outer" sets neither flag, and any other text sets onTop.
    f.onTop = name != "inner" && name != "outer";
    f.inner = name == "inner";
}

cValue NumberArray(cMachine& vm, const std::vector<double>& values) {
    return vm.NewArray(std::vector<cValue>(values.begin(), values.end()));
}

// An array's elements as numbers, null and undefined as NaN.
std::vector<double> Numbers(cMachine& vm, const cValue& v) {
    std::vector<double> out;
    cObject* array = v.Object();
    if (!array || !array->IsArray()) return out;
    for (const cValue& element : vm.ArrayValues(array)) {
        // Other elements go through ToNumber, so non-numeric text also becomes NaN.
        out.push_back(element.IsNullish() ? std::nan("") : vm.ToNumber(element));
    }
    return out;
}

constexpr size_t kColorMatrixSize = 20;
constexpr size_t kMostConvolutionValues = 4096;
constexpr int kMostConvolutionSide = 15;

// A convolution's values grow to fill its columns and rows, never shrink.
void FillConvolution(Filter& f) {
    // The needed count is matrixX * matrixY: a 3 by 3 matrix holding 4 values is padded to 9 with
    // zeros, and extra values beyond 9 are kept.
    const size_t size = size_t(f.matrixX) * f.matrixY;
    if (f.matrix.size() < size) f.matrix.resize(size, 0);
}

// A colour matrix left without values has NaN in their place; null and
// undefined leave it as it was. A convolution takes a text as that many
// values that are no numbers.
void SetMatrix(cMachine& vm, const cValue& v, Filter& f) {
    std::vector<double> values = Numbers(vm, v);
    if (f.kind == Filter::Kind::ColorMatrix) {
        if (v.IsNullish()) return;
        // 5 values become 20, with 15 NaN appended, and 25 values are cut to 20.
        values.resize(kColorMatrixSize, std::nan(""));
    } else {
        // A value that is neither an array nor a string gives an empty list, and so a matrix of
        // zeros after padding.
        if (v.IsString()) values.assign(v.String().size(), std::nan(""));
        if (values.size() > kMostConvolutionValues) values.resize(kMostConvolutionValues);
    }
    f.matrix = std::move(values);
    // The new values are padded to the current matrixX by matrixY.
    FillConvolution(f);
}

// Names other than these wrap.
std::string DisplacementMode(const std::string& name) {
    for (const char* mode : {"wrap", "clamp", "ignore", "color"}) {
        if (name == mode) return name;
    }
    return "wrap";
}

// The colours set the gradient's length, up to sixteen; alphas fill it,
// opaque past their own end; fewer ratios than colours shorten it.
constexpr size_t kMostGradientColors = 16;

enum class GradientPart { Rgb, Alpha, Ratio };

// Ratios are indexed by colour position. SetGradientArray assigns colours and ratios with the same
// count.
cValue GradientArray(cMachine& vm, const Filter& f, GradientPart part) {
    std::vector<double> values;
    for (size_t i = 0; i < f.colors.size(); ++i) {
        values.push_back(part == GradientPart::Rgb     ? Rgb(f.colors[i]).Number()
                         : part == GradientPart::Alpha ? f.colors[i].a / 255.0
                                                       : double(f.ratios[i]));
    }
    return NumberArray(vm, values);
}

// A text counts as that many values that are no numbers.
std::vector<double> GradientValues(cMachine& vm, const cValue& v) {
    std::vector<double> values = Numbers(vm, v);
    // The string "abc" counts as three NaN values.
    if (v.IsString()) values.assign(v.String().size(), std::nan(""));
    if (values.size() > kMostGradientColors) values.resize(kMostGradientColors);
    return values;
}

// Unlike a single colour's alpha, a gradient's rounds to the nearest step.
uint8_t GradientAlpha(cMachine& vm, const cValue& v) { return uint8_t(std::lround(Clamped(vm, v, 0, 1) * 255)); }

void SetGradientArray(cMachine& vm, const cValue& v, cFilterState& state, GradientPart part) {
    Filter& f = state.filter;
    // Null or undefined ratios leave the gradient unchanged. Null colours or alphas give an empty
    // list instead.
    if (part == GradientPart::Ratio && v.IsNullish()) return;
    const std::vector<double> values = GradientValues(vm, v);
    // The stop arrays grow to sixteen the first time and keep their entries afterwards, so stops
    // beyond the current count remember earlier values.
    state.stopColors.resize(kMostGradientColors, Rgba{0, 0, 0, 0});
    state.stopRatios.resize(kMostGradientColors, 0);
    size_t count = std::min(f.colors.size(), kMostGradientColors);
    // The current stops are copied in, as many as both colours and ratios hold.
    for (size_t i = 0; i < count && i < f.ratios.size(); ++i) {
        state.stopColors[i] = f.colors[i];
        state.stopRatios[i] = f.ratios[i];
    }
    // Colours set the count. With 3 stops, 5 colours make 5 stops, and stops 3 and 4 take their
    // remembered alpha and ratio, which are zero if never set. Ratios can only shorten the count;
    // alphas keep it.
    if (part == GradientPart::Rgb) count = values.size();
    if (part == GradientPart::Ratio) count = std::min(count, values.size());
    for (size_t i = 0; i < count; ++i) {
        if (part == GradientPart::Rgb) SetRgb(vm, values[i], state.stopColors[i]);
        // With 4 stops and alphas [0.5], stop 0 gets 128 and stops 1 to 3 become opaque (255).
        if (part == GradientPart::Alpha) state.stopColors[i].a = i < values.size() ? GradientAlpha(vm, values[i]) : 255;
        if (part == GradientPart::Ratio) state.stopRatios[i] = uint8_t(Clamped(vm, values[i], 0, 255));
    }
    // Colours and ratios are rebuilt with the same count from the stop arrays.
    f.colors.assign(state.stopColors.begin(), state.stopColors.begin() + ptrdiff_t(count));
    f.ratios.assign(state.stopRatios.begin(), state.stopRatios.begin() + ptrdiff_t(count));
}

constexpr double kMostScale = 65535;

// Whole pixels; anything short of both fields is the corner. Both fields
// are converted, x first, even when one is missing: one whose conversion
// throws becomes the lowest whole number, and the first throw goes on to
// the script once the point is stored.
void SetMapPoint(cMachine& vm, const cValue& v, Filter& f) {
    // Anything that is not an object gives two undefined fields, and so the point (0, 0).
    const cValue x = v.Object() ? vm.GetMember(v, "x") : cValue();
    const cValue y = v.Object() ? vm.GetMember(v, "y") : cValue();
    std::optional<cScriptThrow> thrown;
    auto convert = [&](const cValue& field) {
        try {
            return vm.ToInt32(field);
        } catch (const cScriptThrow& error) {
            if (!thrown) thrown = error;
            return std::numeric_limits<int32_t>::min();
        }
    };
    const int32_t pointX = convert(x);
    const int32_t pointY = convert(y);
    // Only undefined counts as missing; a null field is converted and kept.
    const bool whole = !x.IsUndefined() && !y.IsUndefined();
    f.mapPointX = whole ? pointX : 0;
    f.mapPointY = whole ? pointY : 0;
    // The first throw is raised only after both fields are stored, so the filter already holds the
    // new point.
    if (thrown) throw *thrown;
}

enum class Field {
    Distance, Angle, Color, Alpha, HighlightColor, HighlightAlpha, BlurX, BlurY, Strength, Quality, Inner,
    Knockout, HideObject, Type, Colors, Alphas, Ratios, MatrixX, MatrixY, Matrix, Divisor, Bias,
    PreserveAlpha, Clamp, MapBitmap, MapPoint, ComponentX, ComponentY, ScaleX, ScaleY, Mode
};

// Colour, alpha and gradient arrays are built fresh on each read, so changing a returned array
// does not change the filter.
cValue GetField(cMachine& vm, cFilterState& state, Field field) {
    const Filter& f = state.filter;
    switch (field) {
    case Field::Distance: return f.distance;
    case Field::Angle: return f.angle;
    case Field::Color: return Rgb(f.color);
    // The stored byte over 255: 128 reads as about 0.502, not 0.5.
    case Field::Alpha: return f.color.a / 255.0;
    case Field::HighlightColor: return Rgb(f.highlight);
    case Field::HighlightAlpha: return f.highlight.a / 255.0;
    case Field::BlurX: return f.blurX;
    case Field::BlurY: return f.blurY;
    case Field::Strength: return f.strength;
    case Field::Quality: return f.quality;
    case Field::Inner: return f.inner;
    case Field::Knockout: return f.knockout;
    case Field::HideObject: return f.hideObject;
    case Field::Type: return TypeName(f);
    case Field::Colors: return GradientArray(vm, f, GradientPart::Rgb);
    case Field::Alphas: return GradientArray(vm, f, GradientPart::Alpha);
    case Field::Ratios: return GradientArray(vm, f, GradientPart::Ratio);
    case Field::MatrixX: return f.matrixX;
    case Field::MatrixY: return f.matrixY;
    case Field::Matrix: return NumberArray(vm, f.matrix);
    case Field::Divisor: return f.divisor;
    case Field::Bias: return f.bias;
    case Field::PreserveAlpha: return f.preserveAlpha;
    case Field::Clamp: return f.clamp;
    case Field::MapBitmap: return state.mapBitmap;
    case Field::MapPoint: return NewPoint(vm, f.mapPointX, f.mapPointY);
    case Field::ComponentX: return f.componentX;
    case Field::ComponentY: return f.componentY;
    case Field::ScaleX: return f.scaleX;
    case Field::ScaleY: return f.scaleY;
    case Field::Mode: return f.mode;
    }
    return {};
}

void SetField(cMachine& vm, cFilterState& state, Field field, const cValue& v) {
    Filter& f = state.filter;
    switch (field) {
    case Field::Distance: f.distance = vm.ToNumber(v); break;
    // fmod keeps the sign: -400 becomes -40, 720 becomes 0, and NaN stays NaN.
    case Field::Angle: f.angle = std::fmod(vm.ToNumber(v), 360.0); break;
    case Field::Color: SetRgb(vm, v, f.color); break;
    case Field::Alpha: f.color.a = AlphaByte(vm, v); break;
    case Field::HighlightColor: SetRgb(vm, v, f.highlight); break;
    case Field::HighlightAlpha: f.highlight.a = AlphaByte(vm, v); break;
    case Field::BlurX: f.blurX = Clamped(vm, v, 0, 255); break;
    case Field::BlurY: f.blurY = Clamped(vm, v, 0, 255); break;
    case Field::Strength: f.strength = Clamped(vm, v, 0, 255); break;
    // Quality is truncated to a whole number from 0 to 15.
    case Field::Quality: f.quality = int(Clamped(vm, v, 0, 15)); break;
    case Field::Inner: f.inner = vm.ToBoolean(v); break;
    case Field::Knockout: f.knockout = vm.ToBoolean(v); break;
    case Field::HideObject: f.hideObject = vm.ToBoolean(v); break;
    case Field::Type: SetType(vm, v, f); break;
    case Field::Colors: SetGradientArray(vm, v, state, GradientPart::Rgb); break;
    case Field::Alphas: SetGradientArray(vm, v, state, GradientPart::Alpha); break;
    case Field::Ratios: SetGradientArray(vm, v, state, GradientPart::Ratio); break;
    case Field::MatrixX:
        // Changing either side pads the matrix to the new size but never trims it.
        f.matrixX = int(Clamped(vm, v, 0, kMostConvolutionSide));
        FillConvolution(f);
        break;
    case Field::MatrixY:
        f.matrixY = int(Clamped(vm, v, 0, kMostConvolutionSide));
        FillConvolution(f);
        break;
    case Field::Matrix: SetMatrix(vm, v, f); break;
    case Field::Divisor: f.divisor = vm.ToNumber(v); break;
    case Field::Bias: f.bias = vm.ToNumber(v); break;
    case Field::PreserveAlpha: f.preserveAlpha = vm.ToBoolean(v); break;
    case Field::Clamp: f.clamp = vm.ToBoolean(v); break;
    case Field::MapBitmap:
        // A value that is not a BitmapData is ignored, and the previous map stays.
        if (IsBitmapData(v)) state.mapBitmap = v;
        break;
    case Field::MapPoint: SetMapPoint(vm, v, f); break;
    // Components are converted with ToInt32 and not clamped.
    case Field::ComponentX: f.componentX = vm.ToInt32(v); break;
    case Field::ComponentY: f.componentY = vm.ToInt32(v); break;
    case Field::ScaleX: f.scaleX = Clamped(vm, v, -kMostScale, kMostScale); break;
    case Field::ScaleY: f.scaleY = Clamped(vm, v, -kMostScale, kMostScale); break;
    case Field::Mode: f.mode = DisplacementMode(vm.ToString(v)); break;
    }
}

template <Field F>
cValue Get(cMachine& vm, const cCall& call) {
    cFilterState* state = StateOf(call.self);
    // On an object that is not a filter, every getter answers undefined.
    return state ? GetField(vm, *state, F) : cValue();
}

template <Field F>
cValue Set(cMachine& vm, const cCall& call) {
    // A setter always returns undefined, and on an object that is not a filter it changes nothing.
    if (cFilterState* state = StateOf(call.self)) SetField(vm, *state, F, call.Arg(0));
    return {};
}

struct cFieldEntry {
    const char* name;
    Field field;
    cAccessorEntry accessor;
};

template <Field F>
constexpr cFieldEntry Entry(const char* name) {
    // The name does two jobs: FieldNamed looks it up, and it names the accessor pair that reads
    // and writes Field F.
    return {name, F, {name, Get<F>, Set<F>}};
}

// Bevels call their colour the shadow's.
const cFieldEntry kFields[] = {
    Entry<Field::Distance>("distance"),
    Entry<Field::Angle>("angle"),
    Entry<Field::Color>("color"),
    Entry<Field::Alpha>("alpha"),
    Entry<Field::Color>("shadowColor"),
    Entry<Field::Alpha>("shadowAlpha"),
    Entry<Field::HighlightColor>("highlightColor"),
    Entry<Field::HighlightAlpha>("highlightAlpha"),
    Entry<Field::BlurX>("blurX"),
    Entry<Field::BlurY>("blurY"),
    Entry<Field::Strength>("strength"),
    Entry<Field::Quality>("quality"),
    Entry<Field::Inner>("inner"),
    Entry<Field::Knockout>("knockout"),
    Entry<Field::HideObject>("hideObject"),
    Entry<Field::Type>("type"),
    Entry<Field::Colors>("colors"),
    Entry<Field::Alphas>("alphas"),
    Entry<Field::Ratios>("ratios"),
    Entry<Field::MatrixX>("matrixX"),
    Entry<Field::MatrixY>("matrixY"),
    Entry<Field::Matrix>("matrix"),
    Entry<Field::Divisor>("divisor"),
    Entry<Field::Bias>("bias"),
    Entry<Field::PreserveAlpha>("preserveAlpha"),
    Entry<Field::Clamp>("clamp"),
    Entry<Field::MapBitmap>("mapBitmap"),
    Entry<Field::MapPoint>("mapPoint"),
    Entry<Field::ComponentX>("componentX"),
    Entry<Field::ComponentY>("componentY"),
    Entry<Field::ScaleX>("scaleX"),
    Entry<Field::ScaleY>("scaleY"),
    Entry<Field::Mode>("mode"),
};

// A linear search that returns the first matching name. shadowColor and shadowAlpha have their own
// entries but the same fields as color and alpha.
const cFieldEntry* FieldNamed(std::string_view name) {
    for (const cFieldEntry& entry : kFields) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

// Each class: its name, kind, the defaults a new one starts from, and its
// properties in the order its constructor takes them.
struct cFilterClass {
    const char* name;
    Filter::Kind kind;
    // Constructor arguments are matched to these names by position.
    std::vector<const char*> fields;
    std::vector<const char*> listed;  // as for..in lists them, when not in that order
};

// Both gradient classes list their properties in this order.
const std::vector<const char*> kGradientListed = {"distance", "angle",   "colors",   "alphas",   "ratios", "blurX",
                                                   "blurY",    "quality", "strength", "knockout", "type"};

const std::vector<cFilterClass>& FilterClasses() {
    static const std::vector<cFilterClass> classes = {
        {"DropShadowFilter", Filter::Kind::DropShadow,
         {"distance", "angle", "color", "alpha", "blurX", "blurY", "strength", "quality", "inner", "knockout",
          "hideObject"},
         {"distance", "angle", "color", "alpha", "quality", "inner", "knockout", "blurX", "blurY", "strength",
          "hideObject"}},
        {"BlurFilter", Filter::Kind::Blur, {"blurX", "blurY", "quality"}, {}},
        {"GlowFilter", Filter::Kind::Glow,
         {"color", "alpha", "blurX", "blurY", "strength", "quality", "inner", "knockout"},
         {"color", "alpha", "quality", "inner", "knockout", "blurX", "blurY", "strength"}},
        {"BevelFilter", Filter::Kind::Bevel,
         {"distance", "angle", "highlightColor", "highlightAlpha", "shadowColor", "shadowAlpha", "blurX", "blurY",
          "strength", "quality", "type", "knockout"},
         {"distance", "angle", "highlightColor", "highlightAlpha", "shadowColor", "shadowAlpha", "quality",
          "strength", "knockout", "blurX", "blurY", "type"}},
        {"GradientGlowFilter", Filter::Kind::GradientGlow,
         {"distance", "angle", "colors", "alphas", "ratios", "blurX", "blurY", "strength", "quality", "type",
          "knockout"},
         kGradientListed},
        {"ConvolutionFilter", Filter::Kind::Convolution,
         {"matrixX", "matrixY", "matrix", "divisor", "bias", "preserveAlpha", "clamp", "color", "alpha"}, {}},
        {"ColorMatrixFilter", Filter::Kind::ColorMatrix, {"matrix"}, {}},
        {"GradientBevelFilter", Filter::Kind::GradientBevel,
         {"distance", "angle", "colors", "alphas", "ratios", "blurX", "blurY", "strength", "quality", "type",
          "knockout"},
         kGradientListed},
        {"DisplacementMapFilter", Filter::Kind::DisplacementMap,
         {"mapBitmap", "mapPoint", "componentX", "componentY", "scaleX", "scaleY", "mode", "color", "alpha"}, {}},
    };
    return classes;
}

const cFilterClass& ClassOf(Filter::Kind kind) {
    for (const cFilterClass& c : FilterClasses()) {
        if (c.kind == kind) return c;
    }
    // A kind that is not listed falls back to the first class, DropShadowFilter.
    return FilterClasses().front();
}

// Scripts' filters start at an eighth of a turn, as the player keeps it in
// radians.
constexpr double kDefaultAngle = 0.785398163 * 180 / 3.14159265358979323846;

Filter DefaultFilter(Filter::Kind kind) {
    Filter f;
    f.kind = kind;
    // Every kind starts at just under 45 degrees. All other fields start from Filter's own initial
    // values unless a case below changes them.
    f.angle = kDefaultAngle;
    switch (kind) {
    case Filter::Kind::Glow:
        f.color = {255, 0, 0, 255};
        f.blurX = f.blurY = 6;
        f.strength = 2;
        break;
    case Filter::Kind::GradientGlow:
    case Filter::Kind::Bevel:
    case Filter::Kind::GradientBevel: f.inner = true; break;
    case Filter::Kind::Convolution: f.color.a = 0; break;
    // The identity 4 by 5 colour matrix: ones at positions 0, 6, 12 and 18.
    case Filter::Kind::ColorMatrix: f.matrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}; break;
    case Filter::Kind::DisplacementMap: f.color.a = 0; break;
    default: break;
    }
    return f;
}

// The same find-or-create as for flash.net: a hidden flash is made if missing, then flash.filters.
cObject* FiltersPackage(cMachine& vm) {
    cObject* flash = vm.GetMember(vm.Global(), "flash").Object();
    if (!flash) {
        flash = vm.NewObject();
        vm.DefineHidden(vm.Global(), "flash", flash);
    }
    cObject* filters = vm.GetMember(flash, "filters").Object();
    if (!filters) {
        filters = vm.NewObject();
        vm.SetMember(flash, "filters", filters);
    }
    return filters;
}

void Attach(cObject* self, const Filter& filter, const cValue& mapBitmap) {
    auto state = std::make_unique<cFilterState>();
    state->filter = filter;
    state->mapBitmap = mapBitmap;
    // Any native state the object already had is replaced.
    self->SetNativeState(std::move(state));
}

// The class whose constructor is running: the one `self` was made from.
template <Filter::Kind K>
cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self) return {};
    // The state is attached before any argument is read, so each argument passes through the same
    // setter as a property write: new BlurFilter(300) stores blurX 255.
    Attach(self, DefaultFilter(K), cValue());
    cFilterState* state = StateOf(call.self);
    const std::vector<const char*>& fields = ClassOf(K).fields;
    // Arguments are taken in the class's constructor order, and any beyond its field count are
    // ignored.
    for (size_t i = 0; i < fields.size() && i < call.Count(); ++i) {
        SetField(vm, *state, FieldNamed(fields[i])->field, call.Arg(i));
    }
    // A convolution's edge colour given without its alpha is opaque; left
    // out, the edge stays clear.
    const size_t colorArg = 7;
    // Index 7 is "color" among the convolution's fields. Exactly eight arguments make the edge
    // opaque; a ninth sets its alpha; fewer keep DefaultFilter's alpha of 0.
    if (K == Filter::Kind::Convolution && call.Count() == colorArg + 1) state->filter.color.a = 255;
    return call.self;
}

cValue Clone(cMachine& vm, const cCall& call) {
    cFilterState* state = StateOf(call.self);
    if (!state) return {};
    // NewFilterObject looks up the class's current constructor in flash.filters, so clone gives
    // undefined if a script has replaced it with something that has no prototype object.
    cValue copy = NewFilterObject(vm, state->filter);
    // The map picture is shared between the original and the copy, not duplicated.
    if (cFilterState* made = StateOf(copy)) made->mapBitmap = state->mapBitmap;
    return copy;
}

// The bare base class's clone answers undefined; each filter class puts its own clone on its
// prototype.
cValue NoClone(cMachine&, const cCall&) { return {}; }

cValue ConstructBase(cMachine&, const cCall& call) { return call.self; }

NativeFunction ConstructorOf(Filter::Kind kind) {
    switch (kind) {
    case Filter::Kind::DropShadow: return Construct<Filter::Kind::DropShadow>;
    case Filter::Kind::Blur: return Construct<Filter::Kind::Blur>;
    case Filter::Kind::Glow: return Construct<Filter::Kind::Glow>;
    case Filter::Kind::Bevel: return Construct<Filter::Kind::Bevel>;
    case Filter::Kind::GradientGlow: return Construct<Filter::Kind::GradientGlow>;
    case Filter::Kind::Convolution: return Construct<Filter::Kind::Convolution>;
    case Filter::Kind::ColorMatrix: return Construct<Filter::Kind::ColorMatrix>;
    case Filter::Kind::GradientBevel: return Construct<Filter::Kind::GradientBevel>;
    case Filter::Kind::DisplacementMap: return Construct<Filter::Kind::DisplacementMap>;
    }
    // Kinds without a class here get the base constructor, which only returns this.
    return ConstructBase;
}

}  // namespace

bool ReadFilterObject(const cValue& given, Filter& out) {
    cFilterState* state = StateOf(given);
    if (!state) return false;
    // The whole record is copied out. The map picture lives outside the record and is not
    // returned.
    out = state->filter;
    return true;
}

cValue NewFilterObject(cMachine& vm, const Filter& filter) {
    // The class is found by name when the call runs, through the script-visible flash.filters
    // package.
    cObject* ctor = vm.GetMember(FiltersPackage(vm), ClassOf(filter.kind).name).Object();
    cObject* prototype = ctor ? vm.GetMember(ctor, "prototype").Object() : nullptr;
    if (!prototype) return {};
    cObject* made = vm.NewObject(prototype);
    Attach(made, filter, cValue());
    return made;
}

void InstallFilters(cMachine& vm) {
    // Before version 8 nothing is installed, not even flash.filters.
    if (vm.Version() < 8) return;
    cObject* package = FiltersPackage(vm);
    cObject* basePrototype = vm.NewObject();
    cObject* base = vm.NewNativeFunction(ConstructBase);
    vm.MakeClass(base, basePrototype);
    const cMethodEntry noClone[] = {{"clone", NoClone}};
    vm.DefineMethods(basePrototype, noClone, 1);
    vm.SetMember(package, "BitmapFilter", base);
    for (const cFilterClass& c : FilterClasses()) {
        cObject* prototype = vm.NewObject(basePrototype);
        cObject* ctor = vm.NewNativeFunction(ConstructorOf(c.kind));
        vm.MakeClass(ctor, prototype);
        std::vector<cAccessorEntry> accessors;
        // Accessors are defined in the listed order when there is one, otherwise in constructor
        // order; this order is what for..in shows.
        for (const char* name : c.listed.empty() ? c.fields : c.listed) accessors.push_back(FieldNamed(name)->accessor);
        vm.DefineAccessors(prototype, accessors.data(), accessors.size(), 0);
        // Each class's own clone is set on its prototype, ahead of the base class's one in the
        // prototype chain.
        vm.SetMember(prototype, "clone", vm.NewNativeFunction(Clone));
        vm.SetMember(package, c.name, ctor);
    }
}

}  // namespace swf
