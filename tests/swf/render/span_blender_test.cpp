// The span blender against "source over" worked out channel by channel with
// exact rounding: its word-at-a-time and four-pixel paths must give every
// pixel the same value, whatever the span's length, coverage and alpha.
#include "swf/render/span_blender.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace swf {
namespace {

// Scales a byte by k/255 and rounds to nearest: 200 at k 128 gives (25600 + 127) / 255 = 100, k
// 255 returns the value unchanged and k 0 gives 0.
uint8_t Times(uint32_t value, uint32_t k) { return uint8_t((value * k + 127) / 255); }

// One premultiplied BGRA pixel `dst` under colour `c` (RGBA) at coverage `k`.
std::vector<uint8_t> Over(const Color& c, uint8_t k, const uint8_t* dst) {
    // The colour is scaled by the coverage and laid out in the same B, G, R, A order as the
    // destination bytes, so the loop below can pair channels by index.
    const uint8_t source[4] = {Times(c.b, k), Times(c.g, k), Times(c.r, k), Times(c.a, k)};
    std::vector<uint8_t> out(4);
    // Each channel is the source plus the destination scaled by the source's remaining
    // transparency. Since the colour channels never exceed alpha and Times(255, 255 - a) is 255 -
    // a, the sum stays within 255 and cannot wrap. An opaque colour at full cover gives Times(dst,
    // 0) = 0, so the output is the source alone.
    for (int channel = 0; channel < 4; ++channel) out[channel] = uint8_t(source[channel] + Times(dst[channel], 255 - source[3]));
    return out;
}

Color RandomPremultiplied(std::mt19937& random) {
    // A quarter of the draws are forced opaque; the rest take any alpha from 0 to 255.
    const uint8_t alpha = uint8_t(random() % 4 == 0 ? 255 : random() % 256);
    // Colour channels are drawn from 0 to alpha, which keeps the colour premultiplied; alpha 0
    // forces every channel to 0.
    auto channel = [&] { return uint8_t(alpha ? random() % (alpha + 1u) : 0); };
    Color c;
    c.r = channel();
    c.g = channel();
    c.b = channel();
    c.a = alpha;
    return c;
}

// Each case has a third of the draws, so coverages 0 and 255 come up often rather than only by
// chance.
uint8_t RandomCover(std::mt19937& random) {
    switch (random() % 3) {
        case 0: return 0;
        case 1: return 255;
        default: return uint8_t(random() % 256);
    }
}

TEST(SpanBlender, EveryPathBlendsSourceOverWithExactRounding) {
    // The fixed seed makes a failing length and pixel repeat on every run.
    std::mt19937 random(7);
    std::vector<uint8_t> scratch;
    // Lengths 1 to 19 include spans shorter than four pixels and every remainder after groups of
    // four, several times over.
    for (unsigned len = 1; len <= 19; ++len) {
        for (int round = 0; round < 20; ++round) {
            std::vector<uint8_t> pixels(len * 4);
            for (size_t i = 0; i < pixels.size(); i += 4) {
                const Color d = RandomPremultiplied(random);
                pixels[i] = d.b, pixels[i + 1] = d.g, pixels[i + 2] = d.r, pixels[i + 3] = d.a;
            }
            std::vector<Color> colors(len);
            std::vector<uint8_t> covers(len);
            for (unsigned i = 0; i < len; ++i) colors[i] = RandomPremultiplied(random), covers[i] = RandomCover(random);
            const Color solid = RandomPremultiplied(random);
            const uint8_t spanCover = RandomCover(random);

            // Each draw works on a fresh copy of the same destination and is compared with Over
            // applied to the untouched original, so one draw's output never feeds the next. An
            // ASSERT failure returns only from this lambda, so the remaining draws in the round
            // still run.
            auto check = [&](const char* what, auto draw, auto colourAt, auto coverAt) {
                std::vector<uint8_t> drawn = pixels;
                cSpanBlender blender({drawn.data(), int(len), 1, int(len * 4)}, nullptr, scratch);
                draw(blender);
                for (unsigned i = 0; i < len; ++i) {
                    const std::vector<uint8_t> got(drawn.begin() + i * 4, drawn.begin() + i * 4 + 4);
                    ASSERT_EQ(got, Over(colourAt(i), coverAt(i), &pixels[i * 4])) << what << " length " << len << " pixel " << i;
                }
            };
            check("colours with covers", [&](cSpanBlender& b) { b.blend_color_hspan(0, 0, len, colors.data(), covers.data()); },
                  [&](unsigned i) { return colors[i]; }, [&](unsigned i) { return covers[i]; });
            // With no cover array, the reference gives every pixel spanCover.
            check("colours at one cover", [&](cSpanBlender& b) { b.blend_color_hspan(0, 0, len, colors.data(), nullptr, spanCover); },
                  [&](unsigned i) { return colors[i]; }, [&](unsigned) { return spanCover; });
            // Opaque colours at full cover replace the pixels whole.
            std::vector<Color> opaque = colors;
            for (Color& c : opaque) c.a = 255;
            const std::vector<uint8_t> full(len, 255);
            check("opaque colours fully covered", [&](cSpanBlender& b) { b.blend_color_hspan(0, 0, len, opaque.data(), full.data()); },
                  [&](unsigned i) { return opaque[i]; }, [&](unsigned) { return uint8_t(255); });
            check("one colour with covers", [&](cSpanBlender& b) { b.blend_solid_hspan(0, 0, len, solid, covers.data()); },
                  [&](unsigned) { return solid; }, [&](unsigned i) { return covers[i]; });
            // The last argument is len - 1 and the reference checks pixels 0 to len - 1, so this
            // call's end position is inclusive.
            check("one colour at one cover", [&](cSpanBlender& b) { b.blend_hline(0, 0, len - 1, solid, spanCover); },
                  [&](unsigned) { return solid; }, [&](unsigned) { return spanCover; });
        }
    }
}

}  // namespace
}  // namespace swf
