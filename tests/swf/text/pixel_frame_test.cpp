// A field's border and background land on whole pixels, one pixel wide,
// wherever and at whatever size the field stands.
#include "swf/render/renderer.h"
#include "swf/text/pixel_frame.h"
#include "swf/text/text_field.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

// The shape drawn on a 6 x 5 pixel white surface: '#' border, 'o'
// background, '.' untouched.
std::string Drawn(const Shape& shape) {
    DrawList list;
    list.background = {255, 255, 255, 255};
    list.antiAliased = false;
    DrawCommand command;
    command.shape = &shape;
    command.matrix = {1.0 / 20, 0, 0, 1.0 / 20, 0, 0};
    list.commands.push_back(command);
    std::vector<uint8_t> pixels(6 * 5 * 4);
    cRenderer().Render(list, {pixels.data(), 6, 5, 6 * 4});
    std::string picture;
    for (size_t at = 0; at < pixels.size(); at += 4) {
        picture += pixels[at + 1] == 0 ? '#' : pixels[at] == 0 ? 'o' : '.';  // BGRA
        if (at / 4 % 6 == 5) picture += '\n';
    }
    return picture;
}

TEST(PixelFrameTest, BorderAndBackgroundSnapToWholePixels) {
    TextFieldSettings border;
    border.border = true;
    border.borderColor = {255, 0, 0, 255};
    TextFieldSettings both = border;
    both.background = true;
    both.backgroundColor = {255, 255, 0, 255};
    const Rect twoPixels{0, 40, 0, 40};
    const struct {
        const char* name;
        TextFieldSettings settings;
        Matrix toSurface;
        const char* drawn;
    } cases[] = {
        // The far corner's pixel is left out.
        {"at a whole pixel", border, {1, 0, 0, 1, 1, 1}, "......\n.###..\n.#.#..\n.##...\n......\n"},
        {"halves go down", border, {1, 0, 0, 1, 1.5, 1.5}, "......\n.###..\n.#.#..\n.##...\n......\n"},
        {"just past half goes up", border, {1, 0, 0, 1, 1.55, 1}, "......\n..###.\n..#.#.\n..##..\n......\n"},
        // 2.8 pixels wide make three, wherever the field starts.
        {"size rounded on its own", border, {1.4, 0, 0, 1, 0.4, 1}, "......\n####..\n#..#..\n###...\n......\n"},
        {"mirrored", border, {-1, 0, 0, 1, 3, 1}, "......\n.###..\n.#.#..\n.##...\n......\n"},
        {"background under the border", both, {1, 0, 0, 1, 1, 1}, "......\n.###..\n.#o#..\n.##...\n......\n"},
    };
    for (const auto& c : cases) {
        Shape shape;
        Matrix toSurface = c.toSurface;  // field twips to surface pixels
        toSurface.a /= 20;
        toSurface.d /= 20;
        ASSERT_TRUE(PixelFrameShape(twoPixels, toSurface, c.settings, shape)) << c.name;
        EXPECT_EQ(Drawn(shape), c.drawn) << c.name;
    }
}

TEST(PixelFrameTest, TurnedOrSkewedFieldsAreLeftToTheirOutline) {
    TextFieldSettings border;
    border.border = true;
    Shape shape;
    EXPECT_FALSE(PixelFrameShape({0, 40, 0, 40}, {0, 1, -1, 0, 0, 0}, border, shape));
    EXPECT_FALSE(PixelFrameShape({0, 40, 0, 40}, {1, 0, 0.2, 1, 0, 0}, border, shape));
}

// Two lines of 3 pixels each, the first holding characters 0-2, the
// second 3-4; the surface starts a pixel above the first.
TEST(PixelCaretTest, StandsBeforeItsCharacterOnItsLine) {
    TextLayout layout;
    layout.lines.push_back({0, 50, 60, 0, 0, 2});
    layout.lines.push_back({60, 110, 60, 0, 3, 5});
    layout.characterX = {20, 60, 100, 20, 60, 80};
    const struct {
        const char* name;
        size_t index;
        const char* drawn;
    } cases[] = {
        {"first character", 0, "......\n.#....\n.#....\n.#....\n......\n"},
        {"end of the first line", 2, "......\n.....#\n.....#\n.....#\n......\n"},
        {"second line", 4, "......\n......\n......\n......\n...#..\n"},
        {"past the end: the text's end", 99, "......\n......\n......\n......\n....#.\n"},
    };
    for (const auto& c : cases) {
        Shape shape;
        ASSERT_TRUE(PixelCaretShape(layout, c.index, {1.0 / 20, 0, 0, 1.0 / 20, 0, 1}, {255, 0, 0, 255}, shape));
        EXPECT_EQ(Drawn(shape), c.drawn) << c.name;
    }
}

}  // namespace
}  // namespace swf
