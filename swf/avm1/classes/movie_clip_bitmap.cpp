// MovieClip's BitmapData methods: attachBitmap shows a bitmap in a new
// child, beginBitmapFill fills with one. Both show the bitmap's pixels as
// they change.
#include "swf/avm1/classes/bitmap_data_class.h"
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/machine.h"
#include "swf/movie/drawing.h"

#include <cmath>
#include <iterator>

namespace swf {

namespace {

// bitmapMatrix maps the bitmap's pixels to twips.
FillStyle BitmapFill(const cBitmapPixels& pixels, const Matrix& pixelsToTwips, bool repeat, bool smoothed) {
    FillStyle fill;
    fill.type = FillStyle::Type::Bitmap;
    fill.bitmap = pixels.Bitmap();
    fill.bitmapMatrix = pixelsToTwips;
    fill.repeat = repeat;
    fill.smoothed = smoothed;
    return fill;
}

// NaN and the infinities become 0.
double Finite(double v) { return std::isfinite(v) ? v : 0; }

// attachBitmap(bitmap, depth, pixelSnapping, smoothing): the child is an
// empty clip whose drawing is the bitmap's rectangle.
cValue AttachBitmap(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    cBitmapPixels* pixels = BitmapPixelsOf(call.Arg(0));
    // A clip, a bitmap and a depth argument are all required. A depth that is not finite does
    // nothing, and a finite depth is clamped to -16384..2130690045.
    if (!clip || !pixels || call.Count() < 2) return {};
    double depth = vm.ToNumber(call.Arg(1));
    if (!std::isfinite(depth)) return {};
    cClip* child = clip->CreateChild("", "", int(std::fmax(-16384, std::fmin(depth, 2130690045))));
    cDrawing* drawing = child ? child->Drawing() : nullptr;
    if (!drawing) return {};
    // A scale of 20 makes one bitmap pixel 20 twips. The fill does not repeat, and the fourth
    // argument chooses smoothing.
    drawing->BeginFill(BitmapFill(*pixels, {20, 0, 0, 20, 0, 0}, false, vm.ToBoolean(call.Arg(3))));
    // The outline starts at the pen's origin. For example, a 10x5 bitmap gives a 200 by 100 twip
    // rectangle.
    int32_t width = pixels->Width() * 20, height = pixels->Height() * 20;
    drawing->LineTo(width, 0);
    drawing->LineTo(width, height);
    drawing->LineTo(0, height);
    drawing->EndFill();
    return {};
}

// beginBitmapFill(bitmap, matrix, repeat, smoothing); the matrix in pixels.
cValue BeginBitmapFill(cMachine& vm, const cCall& call) {
    cClip* clip = vm.ClipOf(call.self);
    cDrawing* drawing = clip ? clip->Drawing() : nullptr;
    cBitmapPixels* pixels = BitmapPixelsOf(call.Arg(0));
    if (!drawing) return {};
    // If the first argument is not a bitmap, the current fill is ended and no new one is started.
    if (!pixels) {
        drawing->EndFill();
        return {};
    }
    Matrix m{20, 0, 0, 20, 0, 0};
    if (cObject* given = call.Arg(1).Object()) {
        // Each member that is not finite becomes 0, and all six are multiplied by 20. So an
        // identity matrix given by the script becomes {20, 0, 0, 20, 0, 0}, and tx 3 becomes 60
        // twips.
        auto member = [&](const char* name) { return Finite(vm.ToNumber(vm.GetMember(given, name))) * 20; };
        m = {member("a"), member("b"), member("c"), member("d"), member("tx"), member("ty")};
    }
    // Repeat is on when the argument is omitted. Only a value that converts to false turns it off.
    bool repeat = call.Arg(2).IsUndefined() || vm.ToBoolean(call.Arg(2));
    drawing->BeginFill(BitmapFill(*pixels, m, repeat, vm.ToBoolean(call.Arg(3))));
    return {};
}

const cMethodEntry kMethods[] = {
    {"attachBitmap", AttachBitmap},
    {"beginBitmapFill", BeginBitmapFill},
};

}  // namespace

void InstallMovieClipBitmap(cMachine& vm, cObject* prototype) {
    // Clips in movies below version 8 do not get these methods.
    if (vm.Version() >= 8) vm.DefineMethods(prototype, kMethods, std::size(kMethods));
}

}  // namespace swf
