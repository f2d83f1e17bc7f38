// Text fields: their text, password and HTML, their commands, and device
// text drawn through the renderer where the outline says it is.
#include <gtest/gtest.h>

#include "swf/render/renderer.h"
#include "swf/text/device_fonts.h"
#include "swf/text/text_field.h"
#include "fake_font.h"
#include "outline_probe.h"

namespace {

using swf::DrawCommand;
using swf::TextFormat;

class TextFieldTest : public ::testing::Test {
protected:
    swf::cTextField Field(swf::TextFieldSettings settings = {}) {
        settings.box.bounds = {0, 4000, 0, 1000};
        TextFormat format;
        format.size = 20;
        return swf::cTextField(settings, format, [this](const TextFormat&) { return &font_; });
    }

    static std::vector<DrawCommand::Kind> Kinds(const swf::DrawList& list) {
        std::vector<DrawCommand::Kind> kinds;
        for (const DrawCommand& c : list.commands) kinds.push_back(c.kind);
        return kinds;
    }

    cFakeFont font_;
};

TEST_F(TextFieldTest, PlainAndHtmlTextAndTheirLayout) {
    swf::cTextField field = Field();
    field.SetText(U"ab\rc");
    EXPECT_EQ(field.Text(), U"ab\rc");
    EXPECT_EQ(field.Layout().lines.size(), 2u);
    field.SetHtmlText(U"<b>x</b>&amp;<br>y");
    EXPECT_EQ(field.Text(), U"x&\ry");
    EXPECT_EQ(field.Layout().glyphs.size(), 3u);
}

TEST_F(TextFieldTest, PasswordShowsStarsButKeepsItsText) {
    swf::TextFieldSettings settings;
    settings.password = true;
    swf::cTextField field = Field(settings);
    field.SetText(U"pw\rd");
    EXPECT_EQ(field.Text(), U"pw\rd");
    const auto& glyphs = field.Layout().glyphs;
    ASSERT_EQ(glyphs.size(), 3u);
    const swf::Shape* star = &font_.GlyphFor(U'*')->outline;
    for (const auto& g : glyphs) EXPECT_EQ(g.outline, star);
    EXPECT_EQ(field.Layout().lines.size(), 2u);
}

TEST_F(TextFieldTest, FrameThenTextClippedToItWhenItOverflows) {
    swf::TextFieldSettings settings;
    settings.border = settings.background = true;
    swf::cTextField field = Field(settings);
    using K = DrawCommand::Kind;
    struct Case {
        const char* name;
        std::u32string text;
        bool clip;
        std::vector<K> kinds;
    };
    // The frame is 4000 twips wide: 19 letters fit, 20 do not.
    const Case cases[] = {
        {"fits", std::u32string(19, U'a'), true, {K::Shape, K::Shape}},
        {"overflows", std::u32string(20, U'a'), true, {K::Shape, K::BeginMask, K::Shape, K::EndMask, K::Shape, K::PopMask}},
        {"overflows inside a mask", std::u32string(20, U'a'), false, {K::Shape, K::Shape}},
    };
    for (const Case& c : cases) {
        field.SetText(c.text);
        swf::DrawList list;
        field.AppendTo(list, swf::Matrix(), swf::ColorTransform(), c.clip);
        std::vector<K> kinds = Kinds(list);
        // One command per glyph: keep the first glyph's.
        const size_t glyphs = field.Layout().glyphs.size();
        const size_t firstGlyph = kinds.size() == 1 + glyphs ? 1 : 4;
        kinds.erase(kinds.begin() + firstGlyph + 1, kinds.begin() + firstGlyph + glyphs);
        EXPECT_EQ(kinds, c.kinds) << c.name;
        // Unturned, the frame lies on whole pixels: background, then border.
        const swf::Shape& frame = *list.commands[0].shape;
        ASSERT_EQ(frame.fills.size(), 2u);
        EXPECT_EQ(frame.fills[0].color, (swf::Rgba{255, 255, 255, 255}));
        EXPECT_EQ(frame.fills[1].color, (swf::Rgba{0, 0, 0, 255}));
    }
}

// Device text through the renderer: every pixel whose neighbourhood (a pixel
// around it, finely sampled) lies wholly inside the glyph's outline is the
// text's colour, every pixel wholly outside it the background.
TEST(TextRendering, DeviceGlyphsFillTheirOutlines) {
    swf::cDeviceFonts fonts(swf::OpenSystemFonts());
    swf::TextFieldSettings settings;
    settings.box.bounds = {0, 2400, 0, 1600};
    TextFormat format;
    format.font = "_sans";
    format.size = 60;
    format.color = {255, 0, 0, 255};
    swf::cTextField field(settings, format, [&](const TextFormat& f) { return fonts.Find(f.font, f.bold, f.italic); });
    field.SetText(U"B");
    ASSERT_EQ(field.Layout().glyphs.size(), 1u);
    const swf::PlacedGlyph& glyph = field.Layout().glyphs[0];

    const int width = 120, height = 80;
    std::vector<uint8_t> pixels(width * height * 4);
    swf::DrawList list;
    list.background = {255, 255, 255, 255};
    field.AppendTo(list, swf::Matrix{0.05, 0, 0, 0.05, 0, 0}, swf::ColorTransform(), true);
    swf::cRenderer().Render(list, {pixels.data(), width, height, width * 4});

    // Pixel (px, py) covers twips 20·px .. 20·px + 20; in em units about the glyph's origin:
    auto inside = [&](double px, double py) {
        return InsideOutline(*glyph.outline, (px * 20 - glyph.x) / glyph.scale, (py * 20 - glyph.y) / glyph.scale);
    };
    int red = 0, white = 0;
    for (int y = 1; y + 1 < height; ++y) {
        for (int x = 1; x + 1 < width; ++x) {
            bool allIn = true, allOut = true;
            for (double dy = -1; dy <= 2; dy += 0.5)
                for (double dx = -1; dx <= 2; dx += 0.5) {
                    const bool in = inside(x + dx, y + dy);
                    allIn = allIn && in;
                    allOut = allOut && !in;
                }
            const uint8_t* p = &pixels[(y * width + x) * 4];  // BGRA
            if (allIn) {
                EXPECT_TRUE(p[2] == 255 && p[1] == 0 && p[0] == 0) << x << "," << y << ": " << int(p[2]) << " " << int(p[1]) << " " << int(p[0]);
                ++red;
            } else if (allOut) {
                EXPECT_TRUE(p[2] == 255 && p[1] == 255 && p[0] == 255) << x << "," << y;
                ++white;
            }
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(white, 1000);
}

}  // namespace
