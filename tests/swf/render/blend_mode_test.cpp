#include "swf/render/blend_mode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace swf {
namespace {

using Pixel = std::array<uint8_t, 4>;  // premultiplied B, G, R, A

Pixel Bgra(int r, int g, int b, int a = 255) { return {uint8_t(b), uint8_t(g), uint8_t(r), uint8_t(a)}; }

Pixel Blended(BlendMode mode, Pixel layer, Pixel below) {
    BlendPixels(mode, layer.data(), below.data(), 1);
    return below;
}

bool Near(const Pixel& a, const Pixel& b) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(a[i] - b[i]) > 1) return false;
    }
    return true;
}

struct OpaqueCase {
    BlendMode mode;
    Pixel expected;
};

// Each mode's own arithmetic, where both sides are opaque.
TEST(BlendModeTest, OpaqueLayerOverOpaqueBackdrop) {
    const Pixel layer = Bgra(100, 200, 0), backdrop = Bgra(200, 100, 50);
    const OpaqueCase cases[] = {
        {BlendMode::Normal, Bgra(100, 200, 0)},     {BlendMode::Layer, Bgra(100, 200, 0)},
        {BlendMode::Multiply, Bgra(78, 78, 0)},     {BlendMode::Screen, Bgra(222, 222, 50)},
        {BlendMode::Lighten, Bgra(200, 200, 50)},   {BlendMode::Darken, Bgra(100, 100, 0)},
        {BlendMode::Difference, Bgra(100, 100, 50)}, {BlendMode::Add, Bgra(255, 255, 50)},
        {BlendMode::Subtract, Bgra(100, 0, 50)},    {BlendMode::Invert, Bgra(55, 155, 205)},
        // Overlay lets the backdrop choose between multiplying and screening,
        // hard light the layer.
        {BlendMode::Overlay, Bgra(188, 157, 0)},    {BlendMode::Hardlight, Bgra(157, 188, 0)},
    };
    for (const OpaqueCase& c : cases) {
        Pixel got = Blended(c.mode, layer, backdrop);
        EXPECT_TRUE(Near(got, c.expected)) << "mode " << int(c.mode) << ": got R" << int(got[2]) << " G"
                                           << int(got[1]) << " B" << int(got[0]) << " A" << int(got[3]);
    }
}

TEST(BlendModeTest, AlphaAndEraseScaleTheBackdropByTheLayersAlpha) {
    const Pixel halfLayer = Bgra(0, 0, 0, 128), backdrop = Bgra(200, 100, 50);
    EXPECT_TRUE(Near(Blended(BlendMode::Alpha, halfLayer, backdrop), Bgra(100, 50, 25, 128)));
    EXPECT_TRUE(Near(Blended(BlendMode::Erase, halfLayer, backdrop), Bgra(100, 50, 25, 127)));
}

TEST(BlendModeTest, ATranslucentLayerMixesItsModeWithTheBackdrop) {
    // Half-transparent blue multiplied onto white is half blue over white.
    const Pixel halfBlue = Bgra(0, 0, 128, 128), white = Bgra(255, 255, 255);
    EXPECT_TRUE(Near(Blended(BlendMode::Multiply, halfBlue, white), Bgra(127, 127, 255)));
    // Onto nothing, every separable mode leaves the layer as it is.
    EXPECT_TRUE(Near(Blended(BlendMode::Screen, halfBlue, Pixel{}), halfBlue));
}

TEST(BlendModeTest, AnEmptyLayerPixelLeavesTheBackdropInEveryMode) {
    const Pixel backdrop = Bgra(200, 100, 50);
    for (int mode = int(BlendMode::Normal); mode <= int(BlendMode::Hardlight); ++mode) {
        EXPECT_EQ(Blended(BlendMode(mode), Pixel{}, backdrop), backdrop) << "mode " << mode;
    }
}

TEST(BlendModeTest, UnknownNumbersAreNormal) {
    EXPECT_EQ(BlendModeOf(0), BlendMode::Normal);
    EXPECT_EQ(BlendModeOf(15), BlendMode::Normal);
    EXPECT_EQ(BlendModeOf(255), BlendMode::Normal);
    EXPECT_EQ(BlendModeOf(3), BlendMode::Multiply);
}

}  // namespace
}  // namespace swf
