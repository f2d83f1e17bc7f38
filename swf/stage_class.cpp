#include "swf/stage_class.h"

#include "swf/avm1/machine.h"
#include "swf/script_host.h"

#include <cctype>
#include <iterator>

namespace swf {

namespace {

constexpr int kAlignLeft = 1, kAlignTop = 2, kAlignRight = 4, kAlignBottom = 8;
// Read back in this order, whatever order they were set in.
const struct {
    char letter;
    int bit;
} kAlignLetters[] = {{'L', kAlignLeft}, {'T', kAlignTop}, {'R', kAlignRight}, {'B', kAlignBottom}};

const char* const kScaleModes[] = {"showAll", "exactFit", "noBorder", "noScale"};

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Stage is installed by the script host only, so its machine has one.
cScriptHost& HostOf(cMachine& vm) { return static_cast<cScriptHost&>(vm.Host()); }

// Under noScale the stage is the view; otherwise the movie's own size.
void StageSize(cMachine& vm, double& width, double& height) {
    cScriptHost& host = HostOf(vm);
    const StageSettings& stage = host.Stage();
    const Rect movie = host.MovieStage();
    width = movie.Width() / 20.0;
    height = movie.Height() / 20.0;
    if (stage.scaleMode == "noScale" && stage.viewWidth > 0 && stage.viewHeight > 0) {
        width = stage.viewWidth;
        height = stage.viewHeight;
    }
}

cObject* StageObject(cMachine& vm) { return vm.GetMember(vm.Global(), "Stage").Object(); }

void Broadcast(cMachine& vm, const char* message, std::vector<cValue> args = {}) {
    cObject* stage = StageObject(vm);
    if (!stage) return;
    args.insert(args.begin(), cValue(message));
    vm.CallMethod(stage, "broadcastMessage", args);
}

// Runs `change`; whether the stage that scripts see resized.
template <typename Change>
bool Resizes(cMachine& vm, Change change) {
    double width = 0, height = 0, newWidth = 0, newHeight = 0;
    StageSize(vm, width, height);
    change();
    StageSize(vm, newWidth, newHeight);
    return newWidth != width || newHeight != height;
}

cValue GetWidth(cMachine& vm, const cCall&) {
    double width = 0, height = 0;
    StageSize(vm, width, height);
    return width;
}

cValue GetHeight(cMachine& vm, const cCall&) {
    double width = 0, height = 0;
    StageSize(vm, width, height);
    return height;
}

cValue GetScaleMode(cMachine& vm, const cCall&) { return HostOf(vm).Stage().scaleMode; }

// An unknown mode is showAll.
cValue SetScaleMode(cMachine& vm, const cCall& call) {
    const std::string asked = vm.ToString(call.Arg(0));
    std::string mode = kScaleModes[0];
    for (const char* known : kScaleModes) {
        if (SameIgnoringCase(asked, known)) mode = known;
    }
    if (Resizes(vm, [&] { HostOf(vm).Stage().scaleMode = mode; })) Broadcast(vm, "onResize");
    return {};
}

cValue GetAlign(cMachine& vm, const cCall&) {
    std::string letters;
    for (const auto& [letter, bit] : kAlignLetters) {
        if (HostOf(vm).Stage().align & bit) letters += letter;
    }
    return letters;
}

// Any letter of L, T, R and B, in either case, anywhere in the text.
cValue SetAlign(cMachine& vm, const cCall& call) {
    int align = 0;
    for (char c : vm.ToString(call.Arg(0))) {
        for (const auto& [letter, bit] : kAlignLetters) {
            if (std::toupper(static_cast<unsigned char>(c)) == letter) align |= bit;
        }
    }
    HostOf(vm).Stage().align = align;
    return {};
}

cValue GetShowMenu(cMachine& vm, const cCall&) { return HostOf(vm).Stage().showMenu; }

cValue SetShowMenu(cMachine& vm, const cCall& call) {
    HostOf(vm).Stage().showMenu = vm.ToBoolean(call.Arg(0));
    return {};
}

cValue GetDisplayState(cMachine& vm, const cCall&) {
    return HostOf(vm).Stage().fullScreen ? "fullScreen" : "normal";
}

// "fullScreen" or "normal" in any case; anything else changes nothing.
cValue SetDisplayState(cMachine& vm, const cCall& call) {
    const std::string asked = vm.ToString(call.Arg(0));
    const bool fullScreen = SameIgnoringCase(asked, "fullScreen");
    if (!fullScreen && !SameIgnoringCase(asked, "normal")) return {};
    bool& now = HostOf(vm).Stage().fullScreen;
    if (now == fullScreen) return {};
    now = fullScreen;
    Broadcast(vm, "onFullScreen", {cValue(fullScreen)});
    return {};
}

const cAccessorEntry kAccessors[] = {
    {"width", GetWidth, nullptr},
    {"height", GetHeight, nullptr},
    {"scaleMode", GetScaleMode, SetScaleMode},
    {"align", GetAlign, SetAlign},
    {"showMenu", GetShowMenu, SetShowMenu},
    {"displayState", GetDisplayState, SetDisplayState},
};

}  // namespace

void InstallStage(cMachine& vm) {
    cObject* stage = vm.NewObject();
    vm.DefineAccessors(stage, kAccessors, std::size(kAccessors), propDontEnum | propDontDelete);
    vm.CallMethod(vm.GetMember(vm.Global(), "AsBroadcaster"), "initialize", {stage});
    vm.DefineHidden(vm.Global(), "Stage", stage);
}

bool ResizeStageView(cMachine& vm, int width, int height) {
    StageSettings& stage = HostOf(vm).Stage();
    if (stage.viewWidth == width && stage.viewHeight == height) return false;
    const bool resized = Resizes(vm, [&] {
        stage.viewWidth = width;
        stage.viewHeight = height;
    });
    cObject* stageObject = StageObject(vm);
    if (resized && stageObject) vm.CallMethodFromHost(stageObject, "broadcastMessage", {cValue("onResize")});
    return resized;
}

}  // namespace swf
