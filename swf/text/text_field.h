// A text field (DefineEditText, or one a script creates): its settings, its
// text with formats, the layout of that text, and how it is drawn: the
// background and border, then the text clipped to the frame.
#pragma once

#include "swf/text/text_drawing.h"
#include "swf/text/text_layout.h"

#include <memory>
#include <optional>

namespace swf {

struct TextFieldSettings {
    TextBox box;
    bool password = false;  // shows one '*' for every character
    bool border = false;
    // Drawn with embedded fonts: the border's far corner is partly covered.
    bool outlines = false;
    bool background = false;
    Rgba borderColor{0, 0, 0, 255};
    Rgba backgroundColor{255, 255, 255, 255};
};

class cTextField {
public:
    // `format` is the field's own, which new text takes and HTML changes.
    cTextField(TextFieldSettings settings, TextFormat format, FontResolver fonts);

    void SetText(const std::u32string& text);
    void SetHtmlText(const std::u32string& html);
    // The text without its formats; paragraphs end with '\r'.
    std::u32string Text() const;
    const StyledText& Styled() const { return text_; }
    void SetStyled(StyledText text);

    const TextFieldSettings& Settings() const { return settings_; }
    void SetSettings(TextFieldSettings settings);
    // The format that text set from now on takes (setNewTextFormat).
    const TextFormat& Format() const { return format_; }
    void SetFormat(TextFormat format) { format_ = std::move(format); }
    // Embedded fonts or device fonts, when a script switches embedFonts.
    void SetFonts(FontResolver fonts);
    const TextLayout& Layout() const { return layout_; }

    // Appends the field's commands. Text that leaves the frame is clipped to
    // it; inside a mask nothing may open a mask of its own, so there `clip`
    // is false and the text is not clipped.
    void AppendTo(DrawList& list, const Matrix& toSurface, const ColorTransform& outer, bool clip) const;
    // The caret shows before character `index` while the field takes typing
    // with nothing selected; none: it does not show.
    void ShowCaret(std::optional<size_t> index) { caret_ = index; }

private:
    void LayOut();
    void AddFrameShapes();
    void AppendFrame(DrawList& list, const Matrix& toSurface, const ColorTransform& outer) const;
    void AppendCaret(DrawList& list, const Matrix& toSurface, const ColorTransform& outer) const;
    bool TextLeavesFrame() const;

    TextFieldSettings settings_;
    TextFormat format_;
    FontResolver fonts_;
    StyledText text_;
    TextLayout layout_;
    std::unique_ptr<cTextDrawing> drawing_;
    Shape frame_;  // background and border; empty when the field has neither
    mutable Shape pixelFrame_;  // frame_ on whole pixels, as last drawn
    std::optional<size_t> caret_;
    mutable Shape caretShape_;
    Shape clip_;   // the frame's inside, as a mask
    // A mask costs a pass over its area for every shape it clips, so only
    // text that overflows its frame gets one.
    bool overflows_ = false;
};

}  // namespace swf
