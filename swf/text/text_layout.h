// Lays styled text out in a text field's frame: paragraphs, word wrap,
// alignment (left, right, centre, justify), margins, indents, leading and
// autoSize, giving each glyph its place. Lengths are twips in the field's own
// space, except textWidth and textHeight, which scripts read in pixels.
#pragma once

#include "swf/text/font.h"
#include "swf/text/text_format.h"

#include <functional>
#include <vector>

namespace swf {

enum class AutoSize : uint8_t { None, Left, Center, Right };

struct TextBox {
    Rect bounds;
    bool wordWrap = false;
    // autoSize fits the frame to the text: the height always, the width too
    // when words do not wrap, keeping the left edge, the centre or the right
    // edge where they were.
    AutoSize autoSize = AutoSize::None;
};

// The font that draws a format: an embedded font of the movie when the field
// uses them, otherwise a device font. May return null (nothing is drawn).
using FontResolver = std::function<cFont*(const TextFormat&)>;

struct PlacedGlyph {
    const Shape* outline = nullptr;  // em units, owned by its font
    double x = 0, y = 0;             // pen position on the baseline
    double scale = 0;                // twips per em unit
    Rgba color;
};

struct Underline {
    double left = 0, right = 0, top = 0, thickness = 0;
    Rgba color;
};

struct TextLine {
    double top = 0;
    double baseline = 0;
    double height = 0;  // ascent, descent and the paragraph's leading
    double width = 0;   // the advances; trailing spaces count only in left-aligned text
    size_t begin = 0, end = 0;  // its characters, without the break that ends it
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<Underline> underlines;
    std::vector<TextLine> lines;
    // Where each character of the text starts on its line, for the caret;
    // one more entry gives where the text ends.
    std::vector<double> characterX;
    Rect bounds;  // the frame after autoSize
    double textWidth = 0;   // pixels: the widest line
    double textHeight = 0;  // pixels: every line, without the last one's leading
};

TextLayout LayOutText(const StyledText& text, const TextBox& box, const FontResolver& fonts);

}  // namespace swf
