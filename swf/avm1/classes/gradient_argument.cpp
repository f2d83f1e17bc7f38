#include "swf/avm1/classes/gradient_argument.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace swf {

namespace {

// The most stops a gradient holds.
constexpr size_t kMaxStops = 15;
// The gradient square is 32768 twips wide: this many pixels.
constexpr double kGradientSquarePixels = 1638.4;

double Member(cMachine& vm, const cValue& o, const char* name) { return vm.ToNumber(vm.GetMember(o, name)); }

double Finite(double v) { return std::isfinite(v) ? v : 0; }

// Either a flash.geom.Matrix (or any object with a to ty) or the box form
// { matrixType: "box", x, y, w, h, r }, in pixels.
Matrix GradientMatrix(cMachine& vm, const cValue& given) {
    Matrix m;
    if (!given.Object()) return m;
    if (vm.ToString(vm.GetMember(given, "matrixType")) == "box") {
        double w = Finite(Member(vm, given, "w")), h = Finite(Member(vm, given, "h"));
        double r = Finite(Member(vm, given, "r"));
        m.a = w / kGradientSquarePixels * std::cos(r);
        m.b = w / kGradientSquarePixels * std::sin(r);
        m.c = -h / kGradientSquarePixels * std::sin(r);
        m.d = h / kGradientSquarePixels * std::cos(r);
        m.tx = (Finite(Member(vm, given, "x")) + w / 2) * 20;
        m.ty = (Finite(Member(vm, given, "y")) + h / 2) * 20;
        return m;
    }
    m.a = Finite(Member(vm, given, "a"));
    m.b = Finite(Member(vm, given, "b"));
    m.c = Finite(Member(vm, given, "c"));
    m.d = Finite(Member(vm, given, "d"));
    m.tx = Finite(Member(vm, given, "tx")) * 20;
    m.ty = Finite(Member(vm, given, "ty")) * 20;
    return m;
}

size_t LengthOf(cMachine& vm, const cValue& array) {
    if (!array.Object()) return 0;
    double n = vm.ToNumber(vm.GetMember(array, "length"));
    return std::isfinite(n) && n > 0 ? size_t(std::min(n, 1e6)) : 0;
}

cValue Element(cMachine& vm, const cValue& array, size_t i) { return vm.GetMember(array, std::to_string(i)); }

Gradient::Spread SpreadNamed(const std::string& name) {
    if (name == "reflect") return Gradient::Spread::Reflect;
    if (name == "repeat") return Gradient::Spread::Repeat;
    return Gradient::Spread::Pad;
}

}  // namespace

Rgba ScriptColor(cMachine& vm, const cValue& rgb, const cValue& alpha) {
    uint32_t value = uint32_t(vm.ToInt32(rgb));
    double percent = alpha.IsUndefined() ? 100 : vm.ToNumber(alpha);
    if (std::isnan(percent)) percent = 0;
    Rgba color;
    color.r = uint8_t(value >> 16), color.g = uint8_t(value >> 8), color.b = uint8_t(value);
    color.a = uint8_t(std::round(std::clamp(percent, 0.0, 100.0) * 2.55));
    return color;
}

bool ReadGradientFill(cMachine& vm, const cCall& call, FillStyle& fill) {
    std::string type = vm.ToString(call.Arg(0));
    if (type != "linear" && type != "radial") return false;
    if (call.Count() < 5 || call.Count() > 8 || !call.Arg(4).Object()) return false;
    size_t count = LengthOf(vm, call.Arg(1));
    if (count == 0 || count != LengthOf(vm, call.Arg(2)) || count != LengthOf(vm, call.Arg(3))) return false;
    Gradient& gradient = fill.gradient;
    for (size_t i = 0; i < std::min(count, kMaxStops); ++i) {
        GradientStop stop;
        stop.color = ScriptColor(vm, Element(vm, call.Arg(1), i), Element(vm, call.Arg(2), i));
        int32_t ratio = vm.ToInt32(Element(vm, call.Arg(3), i));
        if (ratio < 0 || ratio > 255) return false;
        stop.ratio = uint8_t(ratio);
        gradient.stops.push_back(stop);
    }
    gradient.matrix = GradientMatrix(vm, call.Arg(4));
    gradient.spread = SpreadNamed(vm.ToString(call.Arg(5)));
    if (vm.ToString(call.Arg(6)) == "linearRGB") gradient.interpolation = Gradient::Interpolation::LinearRgb;
    double focal = vm.ToNumber(call.Arg(7));
    fill.type = type == "linear" ? FillStyle::Type::LinearGradient : FillStyle::Type::RadialGradient;
    if (type == "radial" && std::isfinite(focal) && focal != 0) {
        fill.type = FillStyle::Type::FocalGradient;
        gradient.focalPoint = std::clamp(focal, -1.0, 1.0);
    }
    return true;
}

}  // namespace swf
