#include "swf/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Text fields keep two pixels between their frame and their text.
constexpr double gutter = 40;
constexpr double twipsPerPixel = 20;

bool IsBreak(char32_t c) { return c == '\r' || c == '\n'; }
bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Advances and line metrics are whole twips, cut towards zero, so a line is a
// little narrower than its exact outlines; scripts see textWidth and
// textHeight in whole pixels of those sums.
double WholeTwips(double twips) { return std::trunc(twips); }
double WholePixels(double twips) { return std::floor(twips / twipsPerPixel); }

// A format with its font resolved.
struct Style {
    const TextFormat* format = nullptr;
    cFont* font = nullptr;
    double scale = 0;  // twips per em unit
    double ascent = 0, descent = 0;
};

struct Item {
    char32_t code = 0;
    size_t style = 0;
    const Glyph* glyph = nullptr;
    double advance = 0;
};

struct Line {
    size_t begin = 0, end = 0;
    size_t paragraphStyle = 0;
    bool first = false, last = false;
    double width = 0;
};

class cLayouter {
public:
    cLayouter(const StyledText& text, const TextBox& box, const FontResolver& fonts) : box_(box) {
        for (const TextRun& run : text) {
            styles_.push_back(Resolve(run.format, fonts));
            for (char32_t code : run.text) items_.push_back({code, styles_.size() - 1});
        }
    }

    TextLayout Run() {
        Measure();
        BreakLines();
        TextLayout layout;
        layout.bounds = FitBounds();
        Place(layout);
        return layout;
    }

private:
    static Style Resolve(const TextFormat& format, const FontResolver& fonts) {
        Style style;
        style.format = &format;
        style.font = fonts(format);
        if (!style.font) return style;
        const FontMetrics& metrics = style.font->Metrics();
        style.scale = format.size * twipsPerPixel / std::max(1, metrics.emSquare);
        style.ascent = WholeTwips(metrics.ascent * style.scale);
        style.descent = WholeTwips(metrics.descent * style.scale);
        return style;
    }

    void Measure() {
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            const Style& style = styles_[item.style];
            if (!style.font || IsBreak(item.code)) continue;
            item.glyph = style.font->GlyphFor(item.code);
            if (item.glyph) item.advance = WholeTwips(item.glyph->advance * style.scale);
            item.advance += style.format->letterSpacing * twipsPerPixel;
            if (i > 0 && style.format->kerning && items_[i - 1].style == item.style)
                items_[i - 1].advance += WholeTwips(style.font->Kerning(items_[i - 1].code, item.code) * style.scale);
        }
    }

    // A negative indent pulls the first line no further left than the others.
    double Indent(const Line& line) const {
        const TextFormat& f = *styles_[line.paragraphStyle].format;
        return (f.leftMargin + f.blockIndent + (line.first ? std::max(0.0, f.indent) : 0)) * twipsPerPixel;
    }

    double Available(const Line& line, double frameWidth) const {
        const TextFormat& f = *styles_[line.paragraphStyle].format;
        return frameWidth - 2 * gutter - Indent(line) - f.rightMargin * twipsPerPixel;
    }

    void BreakLines() {
        size_t begin = 0;
        while (begin < items_.size()) {
            size_t end = begin;
            while (end < items_.size() && !IsBreak(items_[end].code)) ++end;
            BreakParagraph(begin, end);
            begin = end + 1;
            // A break at the very end leaves an empty last line, in the
            // format of the break.
            if (begin == items_.size()) BreakParagraph(end, end);
        }
    }

    void BreakParagraph(size_t begin, size_t end) {
        Line line;
        line.begin = begin;
        line.first = true;
        line.paragraphStyle = items_[std::min(begin, items_.size() - 1)].style;
        size_t afterSpace = 0;
        double x = 0;
        for (size_t i = begin; i < end; ++i) {
            const double advance = items_[i].advance;
            if (box_.wordWrap && i > line.begin && !IsSpace(items_[i].code) &&
                x + advance > Available(line, box_.bounds.Width())) {
                // Break after the last space, or inside a word too long for a line.
                const size_t cut = afterSpace > line.begin ? afterSpace : i;
                line.end = cut;
                Finish(line);
                line.begin = cut;
                line.first = false;
                line.width = 0;
                x = 0;
                for (size_t k = cut; k < i; ++k) x += items_[k].advance;
            }
            x += advance;
            if (IsSpace(items_[i].code)) afterSpace = i + 1;
        }
        line.end = end;
        line.last = true;
        Finish(line);
    }

    // Spaces at the end of a line take room only in left-aligned text; right,
    // centred and justified text line up the last visible character.
    void Finish(Line& line) {
        const bool spacesHang = styles_[line.paragraphStyle].format->align != TextAlign::Left;
        const size_t measuredEnd = spacesHang ? VisibleEnd(line) : line.end;
        for (size_t i = line.begin; i < measuredEnd; ++i) line.width += items_[i].advance;
        lines_.push_back(line);
    }

    size_t VisibleEnd(const Line& line) const {
        size_t visibleEnd = line.end;
        while (visibleEnd > line.begin && IsSpace(items_[visibleEnd - 1].code)) --visibleEnd;
        return visibleEnd;
    }

    Rect FitBounds() const {
        Rect bounds = box_.bounds;
        if (box_.autoSize == AutoSize::None) return bounds;
        bounds.yMax = bounds.yMin + int32_t(std::lround(TextHeight() + 2 * gutter));
        if (box_.wordWrap) return bounds;
        double widest = 0;
        for (const Line& line : lines_)
            widest = std::max(widest, line.width + Indent(line) +
                                          styles_[line.paragraphStyle].format->rightMargin * twipsPerPixel);
        const int32_t width = int32_t(std::lround(widest + 2 * gutter));
        if (box_.autoSize == AutoSize::Left) bounds.xMax = bounds.xMin + width;
        if (box_.autoSize == AutoSize::Right) bounds.xMin = bounds.xMax - width;
        if (box_.autoSize == AutoSize::Center) {
            const int32_t middle = bounds.xMin + bounds.Width() / 2;
            bounds.xMin = middle - width / 2;
            bounds.xMax = bounds.xMin + width;
        }
        return bounds;
    }

    // Ascent and descent of the tallest style on a line; an empty line has
    // those of its paragraph.
    std::pair<double, double> Extent(const Line& line) const {
        double ascent = 0, descent = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            ascent = std::max(ascent, styles_[items_[i].style].ascent);
            descent = std::max(descent, styles_[items_[i].style].descent);
        }
        if (line.begin == line.end) {
            ascent = styles_[line.paragraphStyle].ascent;
            descent = styles_[line.paragraphStyle].descent;
        }
        return {ascent, descent};
    }

    double Leading(const Line& line) const {
        return styles_[line.paragraphStyle].format->leading * twipsPerPixel;
    }

    // The last line's leading counts only when it is the only line.
    double TextHeight() const {
        double height = 0;
        for (size_t i = 0; i < lines_.size(); ++i) {
            const auto [ascent, descent] = Extent(lines_[i]);
            const bool leadingCounts = i + 1 < lines_.size() || lines_.size() == 1;
            height += ascent + descent + (leadingCounts ? Leading(lines_[i]) : 0);
        }
        return height;
    }

    void Place(TextLayout& layout) const {
        layout.characterX.assign(items_.size() + 1, layout.bounds.xMin + gutter);
        double top = layout.bounds.yMin + gutter;
        for (const Line& line : lines_) {
            const auto [ascent, descent] = Extent(line);
            TextLine placed{top, top + ascent, ascent + descent + Leading(line), line.width, line.begin, line.end};
            PlaceGlyphs(line, placed.baseline, layout);
            layout.lines.push_back(placed);
            layout.textWidth = std::max(layout.textWidth, WholePixels(line.width));
            top += placed.height;
        }
        layout.textHeight = WholePixels(TextHeight());
    }

    void PlaceGlyphs(const Line& line, double baseline, TextLayout& layout) const {
        const double extra = Available(line, layout.bounds.Width()) - line.width;
        double x = layout.bounds.xMin + gutter + Indent(line);
        double perSpace = 0;
        switch (styles_[line.paragraphStyle].format->align) {
        case TextAlign::Left: break;
        case TextAlign::Right: x += extra; break;
        case TextAlign::Center: x += extra / 2; break;
        case TextAlign::Justify: perSpace = line.last || extra <= 0 ? 0 : extra / std::max<size_t>(1, InnerSpaces(line)); break;
        }
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items_[i];
            const Style& style = styles_[item.style];
            layout.characterX[i] = x;
            if (item.glyph && !item.glyph->outline.paths.empty())
                layout.glyphs.push_back({&item.glyph->outline, x, baseline, style.scale, style.format->color});
            if (style.format->underline && item.advance > 0) AddUnderline(x, item.advance, baseline, style, layout);
            x += item.advance;
            if (IsSpace(item.code)) x += perSpace;
        }
        layout.characterX[line.end] = x;
    }

    size_t InnerSpaces(const Line& line) const {
        return size_t(std::count_if(items_.begin() + line.begin, items_.begin() + VisibleEnd(line),
                                    [](const Item& item) { return IsSpace(item.code); }));
    }

    // Joins the underline of this glyph to the one before it when they touch.
    static void AddUnderline(double x, double advance, double baseline, const Style& style, TextLayout& layout) {
        const double size = style.format->size * twipsPerPixel;
        const double top = baseline + size / 10;
        const double thickness = std::max(twipsPerPixel, size / 16);
        auto& all = layout.underlines;
        if (!all.empty() && std::abs(all.back().right - x) < 0.5 && all.back().top == top &&
            all.back().color == style.format->color) {
            all.back().right = x + advance;
            return;
        }
        all.push_back({x, x + advance, top, thickness, style.format->color});
    }

    const TextBox& box_;
    std::vector<Style> styles_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
};

}  // namespace

TextLayout LayOutText(const StyledText& text, const TextBox& box, const FontResolver& fonts) {
    return cLayouter(text, box, fonts).Run();
}

}  // namespace swf
