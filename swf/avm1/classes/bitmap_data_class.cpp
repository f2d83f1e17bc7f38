// flash.display.BitmapData: a picture scripts make and paint pixel by pixel.
// Once disposed its sizes read -1 and its methods do nothing but answer -1,
// as they do when given too few arguments. Methods that change pixels
// answer with status codes of their own rather than undefined.
#include "swf/avm1/classes/bitmap_data_class.h"

#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/classes/filter_classes.h"
#include "swf/avm1/classes/geom_package.h"
#include "swf/avm1/machine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace swf {

namespace {

struct cBitmapState : cNativeState {
    std::unique_ptr<cBitmapPixels> pixels;
    void VisitReferences(std::vector<cObject*>&) const override {}
};

cBitmapState* StateOf(const cValue& v) {
    cObject* o = v.Object();
    return o ? dynamic_cast<cBitmapState*>(o->NativeState()) : nullptr;
}

cBitmapPixels* PixelsOf(const cCall& call) { return BitmapPixelsOf(call.self); }

int Whole(cMachine& vm, const cValue& v) { return vm.ToInt32(v); }

PixelRect RectArg(cMachine& vm, const cValue& r) {
    return {Whole(vm, vm.GetMember(r, "x")), Whole(vm, vm.GetMember(r, "y")), Whole(vm, vm.GetMember(r, "width")),
            Whole(vm, vm.GetMember(r, "height"))};
}

cValue NewRectangle(cMachine& vm, const PixelRect& r) {
    return vm.Construct(vm.GetMember(GeomPackage(vm), "Rectangle"), {r.x, r.y, r.width, r.height});
}

cValue Signed(uint32_t argb) { return double(int32_t(argb)); }

cValue Construct(cMachine& vm, const cCall& call) {
    cObject* self = call.self.Object();
    if (!self) return {};
    double width = std::trunc(vm.ToNumber(call.Arg(0))), height = std::trunc(vm.ToNumber(call.Arg(1)));
    if (!cBitmapPixels::MaySize(vm.Version(), width, height)) return cValue::Null();
    // Defaults stand for arguments left out, not for ones given as undefined.
    bool transparent = call.Count() < 3 || vm.ToBoolean(call.Arg(2));
    uint32_t fill = call.Count() < 4 ? 0xFFFFFFFFu : uint32_t(vm.ToInt32(call.Arg(3)));
    auto state = std::make_unique<cBitmapState>();
    state->pixels = std::make_unique<cBitmapPixels>(int(width), int(height), transparent, fill);
    self->SetNativeState(std::move(state));
    return call.self;
}

cValue GetWidth(cMachine&, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    return p ? p->Width() : -1;
}

cValue GetHeight(cMachine&, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    return p ? p->Height() : -1;
}

cValue GetTransparent(cMachine&, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    return p ? cValue(p->Transparent()) : cValue(-1);
}

cValue GetRectangle(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    return p ? NewRectangle(vm, {0, 0, p->Width(), p->Height()}) : cValue(-1);
}

cValue GetPixel(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p || call.Count() < 2) return -1;
    return double(p->GetPixel32(Whole(vm, call.Arg(0)), Whole(vm, call.Arg(1))) & 0xFFFFFF);
}

cValue GetPixel32(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p || call.Count() < 2) return -1;
    return Signed(p->GetPixel32(Whole(vm, call.Arg(0)), Whole(vm, call.Arg(1))));
}

cValue SetPixel(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p) return -1;
    if (call.Count() < 3) return -1;
    p->SetPixel(Whole(vm, call.Arg(0)), Whole(vm, call.Arg(1)), uint32_t(Whole(vm, call.Arg(2))));
    return 0;
}

cValue SetPixel32(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p) return -1;
    if (call.Count() < 3) return -1;
    p->SetPixel32(Whole(vm, call.Arg(0)), Whole(vm, call.Arg(1)), uint32_t(Whole(vm, call.Arg(2))));
    return 0;
}

cValue FillRect(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p) return -1;
    if (call.Count() < 2) return -1;
    if (call.Arg(0).Object()) p->FillRect(RectArg(vm, call.Arg(0)), uint32_t(Whole(vm, call.Arg(1))));
    return {};
}

cValue FloodFill(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p) return -1;
    if (call.Count() < 3) return -1;
    return p->FloodFill(Whole(vm, call.Arg(0)), Whole(vm, call.Arg(1)), uint32_t(Whole(vm, call.Arg(2)))) ? 1 : 0;
}

// copyPixels(source, sourceRect, destPoint, alphaBitmapData, alphaPoint, mergeAlpha)
cValue CopyPixels(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p || call.Count() < 3) return -1;
    cBitmapPixels* source = BitmapPixelsOf(call.Arg(0));
    if (!source || !call.Arg(1).Object() || !call.Arg(2).Object()) return {};
    p->CopyPixels(*source, RectArg(vm, call.Arg(1)), Whole(vm, vm.GetMember(call.Arg(2), "x")),
                  Whole(vm, vm.GetMember(call.Arg(2), "y")), vm.ToBoolean(call.Arg(5)));
    return {};
}

// Whether `v` has every field of a rectangle, whatever its class.
bool LooksLikeRect(cMachine& vm, const cValue& v) {
    if (!v.Object()) return false;
    for (const char* field : {"x", "y", "width", "height"}) {
        if (vm.GetMember(v, field).IsUndefined()) return false;
    }
    return true;
}

// threshold(sourceBitmap, sourceRect, destPoint, operation, threshold,
// color, mask, copySource): how many pixels passed; 0 for an operation it
// does not know. A source that is no BitmapData answers -2, a disposed one
// -3, a rectangle without its fields -4; a destination that is no point
// is the corner.
cValue Threshold(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p || call.Count() < 5) return -1;
    if (!StateOf(call.Arg(0))) return -2;
    cBitmapPixels* source = BitmapPixelsOf(call.Arg(0));
    if (!source) return -3;
    if (!LooksLikeRect(vm, call.Arg(1))) return -4;
    static const struct {
        const char* name;
        ThresholdTest test;
    } kTests[] = {{"<", ThresholdTest::Less},     {"<=", ThresholdTest::LessOrEqual},
                  {">", ThresholdTest::Greater},  {">=", ThresholdTest::GreaterOrEqual},
                  {"==", ThresholdTest::Equal},   {"!=", ThresholdTest::NotEqual}};
    const std::string operation = vm.ToString(call.Arg(3));
    ThresholdRule rule;
    bool known = false;
    for (const auto& t : kTests) {
        if (operation == t.name) rule.test = t.test, known = true;
    }
    if (!known) return 0;
    rule.threshold = uint32_t(Whole(vm, call.Arg(4)));
    rule.color = call.Count() > 5 ? uint32_t(Whole(vm, call.Arg(5))) : 0;
    rule.mask = call.Count() > 6 ? uint32_t(Whole(vm, call.Arg(6))) : 0xFFFFFFFFu;
    rule.copySource = vm.ToBoolean(call.Arg(7));
    const cValue& to = call.Arg(2);
    const int toX = to.Object() ? Whole(vm, vm.GetMember(to, "x")) : 0;
    const int toY = to.Object() ? Whole(vm, vm.GetMember(to, "y")) : 0;
    return p->Threshold(*source, RectArg(vm, call.Arg(1)), toX, toY, rule);
}

// -1 when done as when given too little; -2 for a rectangle without its
// fields, -3 for anything but a ColorTransform.
// applyFilter(source, sourceRect, destPoint, filter)
cValue ApplyFilter(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p || call.Count() < 4) return -1;
    cBitmapPixels* source = BitmapPixelsOf(call.Arg(0));
    Filter filter;
    if (!source || !call.Arg(1).Object() || !call.Arg(2).Object() || !ReadFilterObject(call.Arg(3), filter)) return -1;
    p->ApplyFilter(*source, RectArg(vm, call.Arg(1)), Whole(vm, vm.GetMember(call.Arg(2), "x")),
                   Whole(vm, vm.GetMember(call.Arg(2), "y")), filter);
    return 0;
}

cValue ApplyColorTransform(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p || call.Count() < 2) return -1;
    if (!LooksLikeRect(vm, call.Arg(0))) return -2;
    ColorTransform transform;
    if (!ReadColorTransform(call.Arg(1), transform)) return -3;
    p->ApplyColorTransform(RectArg(vm, call.Arg(0)), transform);
    return -1;
}

cValue GetColorBoundsRect(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p) return -1;
    if (call.Count() < 2) return -1;
    // Left out, the colour is looked for; given as undefined, it is not.
    bool findColor = call.Count() < 3 || vm.ToBoolean(call.Arg(2));
    return NewRectangle(vm, p->ColorBounds(uint32_t(Whole(vm, call.Arg(0))), uint32_t(Whole(vm, call.Arg(1))), findColor));
}

cValue Scroll(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p) return -1;
    if (call.Count() < 2) return -1;
    p->Scroll(Whole(vm, call.Arg(0)), Whole(vm, call.Arg(1)));
    return 0;
}

// Whether `v` has both fields of a point, whatever its class.
bool LooksLikePoint(cMachine& vm, const cValue& v) {
    return v.Object() && !vm.GetMember(v, "x").IsUndefined() && !vm.GetMember(v, "y").IsUndefined();
}

bool IsPoint(cMachine& vm, const cValue& v) {
    return vm.InstanceOf(v, vm.GetMember(GeomPackage(vm), "Point").Object());
}

// An alpha threshold. A pixel of no alpha never reaches one; below one,
// every other pixel does.
uint32_t Threshold(cMachine& vm, const cValue& v) {
    int threshold = Whole(vm, v);
    return threshold < 1 ? 1 : std::max(uint32_t(threshold) & 0xFF, 1u);
}

// A rectangle's alpha threshold is taken as given: below one, clear pixels
// reach it too.
uint32_t RectThreshold(cMachine& vm, const cValue& v) {
    return uint32_t(std::clamp(Whole(vm, v), 0, 255));
}

// hitTest(firstPoint, firstAlphaThreshold, secondObject, secondBitmapPoint,
// secondAlphaThreshold): the second object is a point, a rectangle (anything
// with a rectangle's fields) or a bitmap, all placed in the same space as
// firstPoint. A first point without its fields answers -2, a second object
// without them (or disposed) -3, a bitmap's point without them -4, or -2
// when the first point too is no Point but only looks like one.
cValue HitTest(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p || call.Count() < 3) return -1;
    if (!LooksLikePoint(vm, call.Arg(0))) return -2;
    int x = Whole(vm, vm.GetMember(call.Arg(0), "x")), y = Whole(vm, vm.GetMember(call.Arg(0), "y"));
    uint32_t threshold = Threshold(vm, call.Arg(1));
    const cValue& second = call.Arg(2);
    if (StateOf(second)) {
        cBitmapPixels* other = BitmapPixelsOf(second);
        if (!other) return -3;
        int otherX = 0, otherY = 0;
        if (call.Count() > 3) {
            if (!LooksLikePoint(vm, call.Arg(3))) return IsPoint(vm, call.Arg(0)) ? -4 : -2;
            otherX = Whole(vm, vm.GetMember(call.Arg(3), "x")), otherY = Whole(vm, vm.GetMember(call.Arg(3), "y"));
        }
        uint32_t otherThreshold = call.Count() > 4 ? Threshold(vm, call.Arg(4)) : 1;
        return p->HitsBitmap(threshold, *other, otherX - x, otherY - y, otherThreshold);
    }
    if (!LooksLikePoint(vm, second)) return -3;
    if (LooksLikeRect(vm, second)) {
        PixelRect rect = RectArg(vm, second);
        rect.x -= x, rect.y -= y;
        return p->HitsRect(rect, RectThreshold(vm, call.Arg(1)));
    }
    return p->HitsPoint(Whole(vm, vm.GetMember(second, "x")) - x, Whole(vm, vm.GetMember(second, "y")) - y, threshold);
}

// A new BitmapData of this one's class holding `pixels`.
cValue NewBitmapLike(cMachine& vm, const cCall& call, std::unique_ptr<cBitmapPixels> pixels) {
    cObject* made = vm.NewObject(vm.GetMember(vm.GetMember(call.self, "__constructor__"), "prototype").Object());
    auto state = std::make_unique<cBitmapState>();
    state->pixels = std::move(pixels);
    made->SetNativeState(std::move(state));
    return made;
}

// 0 when equal; -2 for anything but a live BitmapData, -3 and -4 for
// another width and height.
cValue Compare(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p || call.Count() < 1) return -1;
    cBitmapPixels* other = BitmapPixelsOf(call.Arg(0));
    if (!other) return -2;
    if (other->Width() != p->Width()) return -3;
    if (other->Height() != p->Height()) return -4;
    std::unique_ptr<cBitmapPixels> difference = p->Difference(*other);
    return difference ? NewBitmapLike(vm, call, std::move(difference)) : cValue(0);
}

cValue Clone(cMachine& vm, const cCall& call) {
    cBitmapPixels* p = PixelsOf(call);
    if (!p) return -1;
    return NewBitmapLike(vm, call, p->Clone());
}

cValue Dispose(cMachine&, const cCall& call) {
    if (cBitmapState* state = StateOf(call.self)) state->pixels.reset();
    return {};
}

const cMethodEntry kMethods[] = {
    {"getPixel", GetPixel},
    {"getPixel32", GetPixel32},
    {"setPixel", SetPixel},
    {"setPixel32", SetPixel32},
    {"fillRect", FillRect},
    {"floodFill", FloodFill},
    {"copyPixels", CopyPixels},
    {"colorTransform", ApplyColorTransform},
    {"applyFilter", ApplyFilter},
    {"getColorBoundsRect", GetColorBoundsRect},
    {"scroll", Scroll},
    {"hitTest", HitTest},
    {"clone", Clone},
    {"compare", Compare},
    {"threshold", Threshold},
    {"dispose", Dispose},
};

const cAccessorEntry kProperties[] = {
    {"width", GetWidth, nullptr},
    {"height", GetHeight, nullptr},
    {"transparent", GetTransparent, nullptr},
    {"rectangle", GetRectangle, nullptr},
};

cObject* DisplayPackage(cMachine& vm) {
    cObject* flash = vm.GetMember(vm.Global(), "flash").Object();
    if (!flash) {
        flash = vm.NewObject();
        vm.DefineHidden(vm.Global(), "flash", flash);
    }
    cObject* display = vm.GetMember(flash, "display").Object();
    if (!display) {
        display = vm.NewObject();
        vm.SetMember(flash, "display", display);
    }
    return display;
}

}  // namespace

cBitmapPixels* BitmapPixelsOf(const cValue& v) {
    cBitmapState* state = StateOf(v);
    return state ? state->pixels.get() : nullptr;
}

bool IsBitmapData(const cValue& v) { return StateOf(v) != nullptr; }

void InstallBitmapData(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    vm.DefineAccessors(prototype, kProperties, std::size(kProperties), 0);
    // Plain fields: scripts may enumerate, change and delete them.
    const struct {
        const char* name;
        int bit;
    } kChannels[] = {{"RED_CHANNEL", 1}, {"GREEN_CHANNEL", 2}, {"BLUE_CHANNEL", 4}, {"ALPHA_CHANNEL", 8}};
    for (const auto& channel : kChannels) vm.SetMember(ctor, channel.name, channel.bit);
    vm.SetMember(DisplayPackage(vm), "BitmapData", ctor);
}

}  // namespace swf
