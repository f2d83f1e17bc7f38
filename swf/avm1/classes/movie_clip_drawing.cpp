// MovieClip's drawing methods: lineStyle, lineGradientStyle, beginFill,
// beginGradientFill, moveTo, lineTo, curveTo, endFill and clear. Scripts
// give pixels; the drawing keeps twips.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/gradient_argument.h"
#include "swf/avm1/machine.h"
#include "swf/movie/drawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace swf {

namespace {

// Far outside any stage, yet clear of overflow when widened by a line.
constexpr double kFarthestTwips = 1 << 29;

int32_t Twips(cMachine& vm, const cValue& pixels) {
    double twips = std::round(vm.ToNumber(pixels) * 20);
    if (std::isnan(twips)) return 0;
    return int32_t(std::clamp(twips, -kFarthestTwips, kFarthestTwips));
}

cDrawing* DrawingOf(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    return clip ? clip->Drawing() : nullptr;
}

LineStyle::Cap CapNamed(const std::string& name) {
    if (name == "none") return LineStyle::Cap::None;
    if (name == "square") return LineStyle::Cap::Square;
    return LineStyle::Cap::Round;
}

LineStyle::Join JoinNamed(const std::string& name) {
    if (name == "miter") return LineStyle::Join::Miter;
    if (name == "bevel") return LineStyle::Join::Bevel;
    return LineStyle::Join::Round;
}

// lineStyle(thickness, rgb, alpha, pixelHinting, noScale, capsStyle,
// jointStyle, miterLimit); no thickness: no line.
cValue SetLineStyle(cMachine& vm, const cCall& call) {
    cDrawing* drawing = DrawingOf(vm, call);
    if (!drawing) return {};
    if (call.Arg(0).IsUndefined()) {
        drawing->ClearLineStyle();
        return {};
    }
    LineStyle style;
    double width = vm.ToNumber(call.Arg(0));
    style.width = uint16_t(std::isnan(width) ? 0 : std::round(std::clamp(width, 0.0, 255.0) * 20));
    style.color = ScriptColor(vm, call.Arg(1), call.Arg(2));
    style.pixelHinting = vm.ToBoolean(call.Arg(3));
    std::string scaling = call.Arg(4).IsUndefined() ? "normal" : vm.ToString(call.Arg(4));
    style.noHScale = scaling == "none" || scaling == "horizontal";
    style.noVScale = scaling == "none" || scaling == "vertical";
    if (!call.Arg(5).IsUndefined()) style.startCap = style.endCap = CapNamed(vm.ToString(call.Arg(5)));
    if (!call.Arg(6).IsUndefined()) style.join = JoinNamed(vm.ToString(call.Arg(6)));
    double miter = vm.ToNumber(call.Arg(7));
    style.miterLimit = std::isnan(miter) ? 3 : std::clamp(miter, 1.0, 255.0);
    drawing->SetLineStyle(style);
    return {};
}

// The current line, from here on filled with a gradient.
cValue LineGradientStyle(cMachine& vm, const cCall& call) {
    cDrawing* drawing = DrawingOf(vm, call);
    FillStyle fill;
    if (!drawing || !drawing->CurrentLine() || !ReadGradientFill(vm, call, fill)) return {};
    LineStyle style = *drawing->CurrentLine();
    style.hasFill = true;
    style.fill = fill;
    drawing->SetLineStyle(style);
    return {};
}

// beginFill(rgb, alpha); no colour: nothing is filled.
cValue BeginFill(cMachine& vm, const cCall& call) {
    cDrawing* drawing = DrawingOf(vm, call);
    if (!drawing) return {};
    if (call.Arg(0).IsUndefined()) {
        drawing->EndFill();
        return {};
    }
    FillStyle fill;
    fill.color = ScriptColor(vm, call.Arg(0), call.Arg(1));
    drawing->BeginFill(fill);
    return {};
}

// No type ends the fill, as beginFill() does; a gradient that cannot be
// made leaves the current fill alone.
cValue BeginGradientFill(cMachine& vm, const cCall& call) {
    cDrawing* drawing = DrawingOf(vm, call);
    FillStyle fill;
    if (!drawing) return {};
    if (call.Arg(0).IsUndefined()) {
        drawing->EndFill();
    } else if (ReadGradientFill(vm, call, fill)) {
        drawing->BeginFill(fill);
    }
    return {};
}

cValue EndFill(cMachine& vm, const cCall& call) {
    if (cDrawing* drawing = DrawingOf(vm, call)) drawing->EndFill();
    return {};
}

cValue MoveTo(cMachine& vm, const cCall& call) {
    cDrawing* drawing = DrawingOf(vm, call);
    if (drawing && call.Count() >= 2) drawing->MoveTo(Twips(vm, call.Arg(0)), Twips(vm, call.Arg(1)));
    return {};
}

cValue LineTo(cMachine& vm, const cCall& call) {
    cDrawing* drawing = DrawingOf(vm, call);
    if (drawing && call.Count() >= 2) drawing->LineTo(Twips(vm, call.Arg(0)), Twips(vm, call.Arg(1)));
    return {};
}

cValue CurveTo(cMachine& vm, const cCall& call) {
    cDrawing* drawing = DrawingOf(vm, call);
    if (drawing && call.Count() >= 4) {
        drawing->CurveTo(Twips(vm, call.Arg(0)), Twips(vm, call.Arg(1)), Twips(vm, call.Arg(2)),
                         Twips(vm, call.Arg(3)));
    }
    return {};
}

cValue Clear(cMachine& vm, const cCall& call) {
    if (cDrawing* drawing = DrawingOf(vm, call)) drawing->Clear();
    return {};
}

const cMethodEntry kMethods[] = {
    {"lineStyle", SetLineStyle},
    {"lineGradientStyle", LineGradientStyle},
    {"beginFill", BeginFill},
    {"beginGradientFill", BeginGradientFill},
    {"endFill", EndFill},
    {"moveTo", MoveTo},
    {"lineTo", LineTo},
    {"curveTo", CurveTo},
    {"clear", Clear},
};

}  // namespace

void InstallMovieClipDrawing(cMachine& vm, cObject* prototype) {
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
}

}  // namespace swf
