// How a stretch of a text field's text looks: character formats (font, size,
// colour, style, link) and the formats of the paragraph it starts. Lengths
// are in pixels, as movies and scripts give them.
#pragma once

#include "swf/format/geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace swf {

enum class TextAlign : uint8_t { Left, Right, Center, Justify };

struct TextFormat {
    std::string font = "Times New Roman";  // UTF-8; a device or embedded family
    double size = 12;
    Rgba color{0, 0, 0, 255};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Adds the font's kerning pairs to the advances.
    bool kerning = false;
    double letterSpacing = 0;  // extra advance after each character
    std::string url;
    std::string target;

    // Paragraph formats: a paragraph takes those of its first character.
    TextAlign align = TextAlign::Left;
    double leftMargin = 0;
    double rightMargin = 0;
    double indent = 0;  // first line only
    double blockIndent = 0;
    double leading = 0;  // extra space below each line

    bool operator==(const TextFormat& o) const {
        return font == o.font && size == o.size && color == o.color && bold == o.bold && italic == o.italic &&
               underline == o.underline && kerning == o.kerning && letterSpacing == o.letterSpacing && url == o.url && target == o.target &&
               align == o.align && leftMargin == o.leftMargin && rightMargin == o.rightMargin &&
               indent == o.indent && blockIndent == o.blockIndent && leading == o.leading;
    }
    bool operator!=(const TextFormat& o) const { return !(*this == o); }
};

// Text of one format. Paragraphs end with '\r' (a '\n' counts the same).
struct TextRun {
    std::u32string text;
    TextFormat format;
};

using StyledText = std::vector<TextRun>;

// Appends text, joining it to the last run when the format is the same.
void AppendRun(StyledText& styled, const std::u32string& text, const TextFormat& format);

}  // namespace swf

namespace swf {

// Changes the format of the characters from `begin` up to `end` (clamped
// to the text), splitting runs where the range cuts them.
void ChangeFormat(StyledText& styled, size_t begin, size_t end, const std::function<void(TextFormat&)>& change);
// The formats of the runs the range touches; for an empty range, the
// format of the character at `begin` (or the last one).
std::vector<const TextFormat*> FormatsIn(const StyledText& styled, size_t begin, size_t end);

}  // namespace swf
