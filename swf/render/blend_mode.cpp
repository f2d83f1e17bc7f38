/*
 * Combines a layer into the pixels beneath it one pixel at a time: each pair is loaded as 0-to-1
 * floats, mixed by the chosen mode, then stored back as bytes. Multiply, screen, lighten, darken,
 * difference, overlay and hardlight share one formula that mixes unpremultiplied colour where both
 * sides cover. Add, subtract, invert, alpha and erase work on the premultiplied values directly.
 * Every other mode, normal and layer among them, is plain source over backdrop.
 */
#include "swf/render/blend_mode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace swf {
namespace {

struct Pixel {
    float c[3];  // blue, green, red, premultiplied, 0 to 1
    float a;
};

Pixel Load(const uint8_t* p) {
    return {{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f}, p[3] / 255.f};
}

// Clamping before scaling keeps out-of-range sums from wrapping; 0.5 becomes lround(127.5), that
// is 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

void Store(uint8_t* p, const Pixel& v) {
    const uint8_t a = ToByte(v.a);
    // Capping each colour at the alpha keeps the stored pixel validly premultiplied after
    // rounding.
    for (int i = 0; i < 3; ++i) p[i] = std::min(ToByte(v.c[i]), a);
    p[3] = a;
}

// The modes that mix colours unpremultiplied, channel by channel: the part
// where both sides are opaque takes f(source, backdrop), the rest of each
// side shows through as it would under "over".
template <class Mix>
Pixel Separable(const Pixel& s, const Pixel& d, Mix mix) {
    Pixel out;
    for (int i = 0; i < 3; ++i) {
        // Dividing by alpha unpremultiplies; a clear side gives 0 instead of dividing by zero, and
        // its mixed term is multiplied by that zero alpha anyway.
        const float sc = s.a > 0 ? s.c[i] / s.a : 0;
        const float dc = d.a > 0 ? d.c[i] / d.a : 0;
        out.c[i] = s.c[i] * (1 - d.a) + d.c[i] * (1 - s.a) + s.a * d.a * mix(sc, dc);
    }
    out.a = s.a + d.a - s.a * d.a;
    return out;
}

float HardLight(float source, float backdrop) {
    // Source 0.25 over backdrop 0.6 gives 2*0.25*0.6 = 0.3; source 0.75 gives 1 - 2*0.25*0.4 =
    // 0.8.
    return source <= 0.5f ? 2 * source * backdrop : 1 - 2 * (1 - source) * (1 - backdrop);
}

Pixel Blend(BlendMode mode, const Pixel& s, const Pixel& d) {
    switch (mode) {
    case BlendMode::Multiply:
        return Separable(s, d, [](float x, float y) { return x * y; });
    case BlendMode::Screen:
        return Separable(s, d, [](float x, float y) { return x + y - x * y; });
    case BlendMode::Lighten:
        return Separable(s, d, [](float x, float y) { return std::max(x, y); });
    case BlendMode::Darken:
        return Separable(s, d, [](float x, float y) { return std::min(x, y); });
    case BlendMode::Difference:
        return Separable(s, d, [](float x, float y) { return std::fabs(x - y); });
    case BlendMode::Overlay:
        // Overlay is hard light with the roles swapped, so the backdrop chooses which half of the
        // formula applies.
        return Separable(s, d, [](float x, float y) { return HardLight(y, x); });
    case BlendMode::Hardlight:
        return Separable(s, d, HardLight);
    case BlendMode::Add: {
        Pixel out;
        // Premultiplied values are summed and each channel stops at 1.
        for (int i = 0; i < 3; ++i) out.c[i] = std::min(s.c[i] + d.c[i], 1.f);
        out.a = std::min(s.a + d.a, 1.f);
        return out;
    }
    case BlendMode::Subtract: {
        Pixel out;
        // The layer's colour is taken from the backdrop's, stopping at 0, while coverage is the
        // union as in the separable modes.
        for (int i = 0; i < 3; ++i) out.c[i] = std::max(d.c[i] - s.c[i], 0.f);
        out.a = s.a + d.a - s.a * d.a;
        return out;
    }
    case BlendMode::Invert: {
        // The backdrop turns to its negative where the layer covers it; the
        // layer's own colour plays no part.
        Pixel out;
        for (int i = 0; i < 3; ++i) out.c[i] = (d.a - d.c[i]) * s.a + d.c[i] * (1 - s.a);
        out.a = d.a;
        return out;
    }
    case BlendMode::Alpha:
        // The backdrop keeps its colour but is faded by the layer's alpha: where the layer is half
        // clear, the backdrop becomes half clear.
        return {{d.c[0] * s.a, d.c[1] * s.a, d.c[2] * s.a}, d.a * s.a};
    case BlendMode::Erase:
        // The opposite of alpha: the layer's coverage is cut out of the backdrop.
        return {{d.c[0] * (1 - s.a), d.c[1] * (1 - s.a), d.c[2] * (1 - s.a)}, d.a * (1 - s.a)};
    default: {
        Pixel out;
        // Source over backdrop on premultiplied values.
        for (int i = 0; i < 3; ++i) out.c[i] = s.c[i] + d.c[i] * (1 - s.a);
        out.a = s.a + d.a * (1 - s.a);
        return out;
    }
    }
}

}  // namespace

BlendMode BlendModeOf(uint8_t number) {
    // Only numbers from normal to hardlight pass through. For example, 0 and 15 become Normal, and
    // 2 stays Layer, which Blend then draws as normal.
    return number >= uint8_t(BlendMode::Normal) && number <= uint8_t(BlendMode::Hardlight) ? BlendMode(number)
                                                                                          : BlendMode::Normal;
}

bool ActsOnAlpha(BlendMode mode) { return mode == BlendMode::Alpha || mode == BlendMode::Erase; }

void BlendPixels(BlendMode mode, const uint8_t* layer, uint8_t* below, int count) {
    for (int i = 0; i < count; ++i, layer += 4, below += 4) {
        // Where the layer is empty the backdrop stays as it is.
        if (layer[3] == 0) continue;
        Store(below, Blend(mode, Load(layer), Load(below)));
    }
}

}  // namespace swf
