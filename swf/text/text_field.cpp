#include "swf/text/text_field.h"

#include "swf/text/html_text.h"
#include "swf/text/pixel_frame.h"

namespace swf {

namespace {

ShapePath Rectangle(const Rect& r) {
    ShapePath path;
    path.startX = r.xMin;
    path.startY = r.yMin;
    for (auto [x, y] : {std::pair{r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}, {r.xMin, r.yMin}}) {
        PathSegment segment;
        segment.x = x;
        segment.y = y;
        path.segments.push_back(segment);
    }
    return path;
}

bool IsBreak(char32_t c) { return c == '\r' || c == '\n'; }

}  // namespace

cTextField::cTextField(TextFieldSettings settings, TextFormat format, FontResolver fonts)
    : settings_(std::move(settings)), format_(std::move(format)), fonts_(std::move(fonts)) {
    LayOut();
}

void cTextField::SetText(const std::u32string& text) {
    text_.clear();
    AppendRun(text_, text, format_);
    LayOut();
}

void cTextField::SetHtmlText(const std::u32string& html) {
    text_ = ParseHtmlText(html, format_);
    LayOut();
}

void cTextField::SetStyled(StyledText text) {
    text_ = std::move(text);
    LayOut();
}

void cTextField::SetSettings(TextFieldSettings settings) {
    settings_ = std::move(settings);
    LayOut();
}

void cTextField::SetFonts(FontResolver fonts) {
    fonts_ = std::move(fonts);
    LayOut();
}

std::u32string cTextField::Text() const {
    std::u32string text;
    for (const TextRun& run : text_) text += run.text;
    return text;
}

void cTextField::LayOut() {
    StyledText shown = text_;
    if (settings_.password)
        for (TextRun& run : shown)
            for (char32_t& c : run.text)
                if (!IsBreak(c)) c = U'*';
    layout_ = LayOutText(shown, settings_.box, fonts_);
    drawing_ = std::make_unique<cTextDrawing>(layout_.glyphs, layout_.underlines);
    AddFrameShapes();
    overflows_ = TextLeavesFrame();
}

bool cTextField::TextLeavesFrame() const {
    const Rect& frame = layout_.bounds;
    for (const PlacedGlyph& g : layout_.glyphs) {
        const Rect& box = g.outline->bounds;
        if (g.x + box.xMin * g.scale < frame.xMin || g.x + box.xMax * g.scale > frame.xMax ||
            g.y + box.yMin * g.scale < frame.yMin || g.y + box.yMax * g.scale > frame.yMax)
            return true;
    }
    for (const Underline& u : layout_.underlines)
        if (u.left < frame.xMin || u.right > frame.xMax || u.top + u.thickness > frame.yMax) return true;
    return false;
}

void cTextField::AddFrameShapes() {
    const Rect& bounds = layout_.bounds;
    frame_ = Shape();
    frame_.bounds = bounds;
    if (settings_.background || settings_.border) {
        ShapePath path = Rectangle(bounds);
        if (settings_.background) {
            FillStyle fill;
            fill.color = settings_.backgroundColor;
            frame_.fills.push_back(fill);
            path.fill1 = 1;
        }
        if (settings_.border) {
            LineStyle line;
            line.width = 20;  // one pixel
            line.color = settings_.borderColor;
            frame_.lines.push_back(line);
            path.line = 1;
        }
        frame_.paths.push_back(path);
    }
    clip_ = Shape();
    clip_.bounds = bounds;
    clip_.fills.resize(1);
    clip_.paths.push_back(Rectangle(bounds));
    clip_.paths.back().fill1 = 1;
}

void cTextField::AppendFrame(DrawList& list, const Matrix& toSurface, const ColorTransform& outer) const {
    DrawCommand command;
    command.shape = &frame_;
    command.matrix = toSurface;
    command.colorTransform = outer;
    if (PixelFrameShape(layout_.bounds, toSurface, settings_, pixelFrame_)) {
        command.shape = &pixelFrame_;
        command.matrix = {1.0 / 20, 0, 0, 1.0 / 20, 0, 0};
    }
    list.commands.push_back(command);
}

// In the colour of the field's text; a turned field shows none.
void cTextField::AppendCaret(DrawList& list, const Matrix& toSurface, const ColorTransform& outer) const {
    // An empty field has no line: one space in the field's format shows
    // where the first would stand, and how tall.
    TextLayout spaceOnly;
    if (text_.empty()) {
        StyledText space;
        AppendRun(space, U" ", format_);
        spaceOnly = LayOutText(space, settings_.box, fonts_);
    }
    const TextLayout& layout = text_.empty() ? spaceOnly : layout_;
    if (!PixelCaretShape(layout, *caret_, toSurface, format_.color, caretShape_)) return;
    DrawCommand command;
    command.shape = &caretShape_;
    command.matrix = {1.0 / 20, 0, 0, 1.0 / 20, 0, 0};
    command.colorTransform = outer;
    list.commands.push_back(command);
}

void cTextField::AppendTo(DrawList& list, const Matrix& toSurface, const ColorTransform& outer, bool clip) const {
    auto add = [&](DrawCommand::Kind kind, const Shape* shape) {
        DrawCommand command;
        command.kind = kind;
        command.shape = shape;
        command.matrix = toSurface;
        command.colorTransform = outer;
        list.commands.push_back(command);
    };
    if (!frame_.paths.empty()) AppendFrame(list, toSurface, outer);
    clip = clip && overflows_;
    if (clip) {
        add(DrawCommand::Kind::BeginMask, nullptr);
        add(DrawCommand::Kind::Shape, &clip_);
        add(DrawCommand::Kind::EndMask, nullptr);
    }
    drawing_->AppendTo(list, toSurface, outer);
    if (caret_) AppendCaret(list, toSurface, outer);
    if (clip) add(DrawCommand::Kind::PopMask, nullptr);
}

}  // namespace swf
