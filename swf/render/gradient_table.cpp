#include "swf/render/gradient_table.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace swf {
namespace {

// Colours are interpolated straight (not premultiplied), as the file gives
// them; linear-RGB gradients blend light intensities, then go back to sRGB.
struct Channels {
    double r, g, b, a;
};

// sRGB's transfer curve both ways, as tables: a linear-RGB gradient needs
// 768 conversions each time it is drawn.
constexpr int kLinearSteps = 4096;

const std::array<double, 256>& ToLinearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            double v = i / 255.0;
            t[i] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

const std::array<double, kLinearSteps + 1>& FromLinearTable() {
    static const std::array<double, kLinearSteps + 1> table = [] {
        std::array<double, kLinearSteps + 1> t{};
        for (int i = 0; i <= kLinearSteps; ++i) {
            double v = double(i) / kLinearSteps;
            t[i] = 255 * (v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
        }
        return t;
    }();
    return table;
}

double ToLinear(uint8_t v) { return ToLinearTable()[v]; }

double FromLinear(double v) {
    int i = int(v * kLinearSteps + 0.5);
    return FromLinearTable()[i < 0 ? 0 : i > kLinearSteps ? kLinearSteps : i];
}

Channels Prepare(Rgba c, bool linear) {
    if (linear) {
        return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), double(c.a)};
    }
    return {double(c.r), double(c.g), double(c.b), double(c.a)};
}

uint8_t Round8(double v) { return uint8_t(v <= 0 ? 0 : v >= 255 ? 255 : int(v + 0.5)); }

Color Premultiplied(Channels c, bool linear) {
    if (linear) {
        c = {FromLinear(c.r), FromLinear(c.g), FromLinear(c.b), c.a};
    }
    uint8_t a = Round8(c.a);
    auto pre = [a](double v) { return uint8_t((Round8(v) * a + 127) / 255); };
    return Color(pre(c.r), pre(c.g), pre(c.b), a);
}

}  // namespace

void BuildGradientTable(const Gradient& gradient, const ColorTransform& transform, GradientTable& table) {
    const auto& stops = gradient.stops;
    if (stops.empty()) {
        table.fill(Color(0, 0, 0, 0));
        return;
    }
    bool linear = gradient.interpolation == Gradient::Interpolation::LinearRgb;
    size_t next = 0;  // first stop whose ratio is above the entry
    for (int i = 0; i < 256; ++i) {
        while (next < stops.size() && stops[next].ratio <= i) {
            ++next;
        }
        if (next == 0 || next == stops.size()) {
            const GradientStop& only = stops[next == 0 ? 0 : stops.size() - 1];
            table[i] = Premultiplied(Prepare(transform.Apply(only.color), linear), linear);
            continue;
        }
        const GradientStop& lo = stops[next - 1];
        const GradientStop& hi = stops[next];
        double t = double(i - lo.ratio) / (hi.ratio - lo.ratio);
        Channels a = Prepare(transform.Apply(lo.color), linear);
        Channels b = Prepare(transform.Apply(hi.color), linear);
        table[i] = Premultiplied({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                                  a.a + (b.a - a.a) * t},
                                 linear);
    }
}

}  // namespace swf
