#include "swf/text_extent.h"

#include "swf/avm1/machine.h"
#include "swf/movie/edit_text_instance.h"
#include "swf/text/text_encoding.h"
#include "swf/text/text_layout.h"
#include "swf/text_format_object.h"
#include "swf/timeline_clip.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

constexpr double kTwips = 20;
constexpr double kGutter = 2;  // pixels between a field's frame and its text
constexpr double kMaxWidth = 100000;  // pixels

// The movie's embedded font of that name, else the device font.
cFont* FontFor(cMachine& vm, const TextFormat& format) {
    auto* root = dynamic_cast<cTimelineClip*>(vm.Host().Level(0));
    if (!root) return nullptr;
    const cMovie& movie = root->Timeline().Movie();
    if (cFont* embedded = FieldFonts(movie, true)(format)) return embedded;
    return FieldFonts(movie, false)(format);
}

// getTextExtent(text[, width]): with a width the text wraps inside a field
// that wide. Ascent and descent are whole pixels, and every line is as tall
// as the two.
cValue GetTextExtent(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self || call.Count() == 0) return {};
    TextFormat format;
    ApplyFormatObject(vm, self, format);
    cFont* font = FontFor(vm, format);
    const double wrapWidth = call.Count() > 1 ? vm.ToNumber(call.Arg(1)) : std::nan("");
    const bool wraps = std::isfinite(wrapWidth);
    TextBox box;
    box.wordWrap = wraps;
    box.bounds = {0, int32_t(std::clamp(wraps ? wrapWidth : kMaxWidth, 0.0, kMaxWidth) * kTwips), 0, 0};
    const TextLayout layout = LayOutText({{DecodeUtf8(vm.ToString(call.Arg(0))), format}},
                                         box, [font](const TextFormat&) { return font; });
    double ascent = 0, descent = 0;
    if (font) {
        const FontMetrics& metrics = font->Metrics();
        const double scale = format.size / std::max(1, metrics.emSquare);
        ascent = std::round(metrics.ascent * scale);
        descent = std::round(metrics.descent * scale);
    }
    const double height = double(layout.lines.size()) * (ascent + descent);
    cObject* extent = vm.NewObject(nullptr);
    vm.SetMember(extent, "ascent", ascent);
    vm.SetMember(extent, "descent", descent);
    vm.SetMember(extent, "width", layout.textWidth);
    vm.SetMember(extent, "height", height);
    vm.SetMember(extent, "textFieldHeight", height + 2 * kGutter);
    vm.SetMember(extent, "textFieldWidth", wraps ? wrapWidth : layout.textWidth + 2 * kGutter);
    return extent;
}

}  // namespace

void InstallTextExtent(cMachine& vm, cObject* textFormatPrototype) {
    const cMethodEntry methods[] = {{"getTextExtent", GetTextExtent}};
    vm.DefineMethods(textFormatPrototype, methods, 1);
}

}  // namespace swf
