/*
 * Shared pieces of the shadow, glow and bevel filters. They turn a filter's sizes into scaled
 * pixel blurs and offsets, copy a picture's alpha into a shifted plane, and build colours from
 * coverage. ColourRamp maps a level from 0 to 255 to a premultiplied colour, taken from the
 * gradient stops when there are any, else from the filter's one colour. Over, Under and Scaled
 * compose premultiplied BGRA bytes.
 */
#include "swf/render/filter_planes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace swf {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Reaches past the surface are cut: a shadow thrown further than the
// picture lands nowhere in it.
int PixelsOf(double movePixels) {
    // Clamping before rounding keeps huge values within an int.
    return int(std::lround(std::clamp(movePixels, -1e6, 1e6)));
}

uint8_t Mix(uint8_t from, uint8_t to, int weight) {  // weight out of 256
    // A weight of 128 between 0 and 255 gives (255*128+128)>>8, that is 128.
    return uint8_t((from * (256 - weight) + to * weight + 128) >> 8);
}

}  // namespace

BlurSize BlurOf(const Filter& filter, FilterScale scale) {
    BlurSize size;
    // A product that is not finite becomes width 0, which the box blur treats as no blur at all.
    size.x = std::isfinite(filter.blurX * scale.x) ? filter.blurX * scale.x : 0;
    size.y = std::isfinite(filter.blurY * scale.y) ? filter.blurY * scale.y : 0;
    // Quality is the number of passes; BlurPlane clamps it.
    size.passes = filter.quality;
    return size;
}

PixelOffset OffsetOf(const Filter& filter, FilterScale scale) {
    if (!std::isfinite(filter.distance) || !std::isfinite(filter.angle)) return {};
    // The angle is in degrees. For example, distance 4 at 45 degrees and scale 1 gives 2.83 each
    // way, which rounds to (3,3).
    const double radians = filter.angle * kPi / 180;
    return {PixelsOf(filter.distance * std::cos(radians) * scale.x),
            PixelsOf(filter.distance * std::sin(radians) * scale.y)};
}

void CopyAlpha(const cSurface& image, PixelOffset offset, bool inverted, std::vector<uint8_t>& plane) {
    const uint8_t outside = inverted ? 255 : 0;
    // The plane is first filled with the outside value, so rows and columns shifted in from beyond
    // the picture are clear, or full when inverted.
    plane.assign(size_t(image.width) * size_t(image.height), outside);
    for (int y = 0; y < image.height; ++y) {
        const int fromY = y - offset.y;
        if (fromY < 0 || fromY >= image.height) continue;
        const uint8_t* from = image.pixels + ptrdiff_t(fromY) * image.stride;
        uint8_t* to = plane.data() + size_t(y) * size_t(image.width);
        // This limits x so that x - offset.x stays inside the row: with offset 5 and width 100, x
        // runs from 5 to 99 and reads from 0 to 94.
        const int x0 = std::max(0, offset.x), x1 = std::min(image.width, image.width + offset.x);
        for (int x = x0; x < x1; ++x) {
            const uint8_t a = from[ptrdiff_t(x - offset.x) * 4 + 3];
            to[x] = inverted ? uint8_t(255 - a) : a;
        }
    }
}

uint8_t Strengthen(uint32_t coverage, double strength) {
    const double v = coverage * strength;
    // The result saturates: coverage 100 gives 200 at strength 2 and 255 at strength 3.
    return v >= 255 ? 255 : v > 0 ? uint8_t(std::lround(v)) : 0;
}

Bgra Premultiplied(Rgba colour, uint32_t coverage) {
    // The colour's alpha is scaled by coverage, and each channel is then premultiplied by that
    // alpha.
    const uint32_t a = (colour.a * coverage + 127) / 255;
    auto pre = [a](uint8_t v) { return uint8_t((v * a + 127) / 255); };
    return {pre(colour.b), pre(colour.g), pre(colour.r), uint8_t(a)};
}

std::array<Bgra, 256> ColourRamp(const Filter& filter) {
    std::array<Bgra, 256> ramp;
    const size_t stops = std::min(filter.colors.size(), filter.ratios.size());
    if (stops == 0) {
        // Without stops, entry i is the filter's colour at coverage i.
        for (int i = 0; i < 256; ++i) ramp[size_t(i)] = Premultiplied(filter.color, uint32_t(i));
        return ramp;
    }
    for (int i = 0; i < 256; ++i) {
        size_t next = 0;
        while (next < stops && filter.ratios[next] < i) ++next;
        Rgba c;
        if (next == 0) {
            c = filter.colors[0];
        } else if (next == stops) {
            c = filter.colors[stops - 1];
        } else {
            const int from = filter.ratios[next - 1], to = filter.ratios[next];
            // With stops at 0 and 255, i = 64 gives weight 64*256/255, that is 64. Stops with
            // equal ratios take the later colour.
            const int weight = to > from ? (i - from) * 256 / (to - from) : 256;
            const Rgba& a = filter.colors[next - 1];
            const Rgba& b = filter.colors[next];
            c = {Mix(a.r, b.r, weight), Mix(a.g, b.g, weight), Mix(a.b, b.b, weight), Mix(a.a, b.a, weight)};
        }
        // Entries are at full coverage; callers scale them.
        ramp[size_t(i)] = Premultiplied(c, 255);
    }
    return ramp;
}

void Over(const uint8_t* top, uint8_t* bottom) {
    // Composites `top` over `bottom`, writing into `bottom`.
    const uint32_t rest = 255 - top[3];
    for (int c = 0; c < 4; ++c) bottom[c] = uint8_t(top[c] + (bottom[c] * rest + 127) / 255);
}

void Under(uint8_t* top, const uint8_t* bottom) {
    // Uses the same formula as Over but writes the result into `top`.
    const uint32_t rest = 255 - top[3];
    for (int c = 0; c < 4; ++c) top[c] = uint8_t(top[c] + (bottom[c] * rest + 127) / 255);
}

Bgra Scaled(const Bgra& colour, uint32_t coverage) {
    // Scaling all four channels alike keeps a premultiplied colour premultiplied.
    return {uint8_t((colour[0] * coverage + 127) / 255), uint8_t((colour[1] * coverage + 127) / 255),
            uint8_t((colour[2] * coverage + 127) / 255), uint8_t((colour[3] * coverage + 127) / 255)};
}

}  // namespace swf
