// The screensaver switches: run mode, the window handle taken with them, and
// the interactive full-screen run.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "app/single_instance.h"
#include "saver/desktop_test_support.h"

namespace {

// Tests ParseCommandLine over a table of switch texts, in which WithHandle replaces the first '#'
// with the text of a real test window's handle. Before each case gTargetWindow and
// gStartForeground are set to handle 1, so each check proves that parsing wrote them. The mode is
// returned and stored in gRunMode. The target is the test window for /p, /l and /a, the current
// foreground window for /c with or without a colon and number, and null otherwise;
// gStartForeground always becomes the foreground window. Letter case is ignored, leading spaces
// are skipped, a colon may stand before the handle, and a bare s also runs. Empty, unknown or
// doubly prefixed switches fall back to Settings. A handle of a destroyed window leaves no target.
// IsInteractiveRun accepts only the exact text "/s /i" in any letter case, with one space and
// nothing around it. InstanceMutexName appends the arguments unchanged to the program name, and
// appends nothing for empty arguments.
enum class Target { None, TestWindow, Foreground };

struct SwitchCase {
    std::string arguments;  // "#" stands for the test window's handle
    RunMode mode;
    Target target;
};

std::string WithHandle(std::string arguments, HWND window) {
    size_t mark = arguments.find('#');
    if (mark != std::string::npos)
        arguments.replace(mark, 1, HandleText(window));
    return arguments;
}

}  // namespace

TEST(ParseCommandLine, TurnsTheSwitchesIntoRunModesAndWindows) {
    HWND window = CreateTestWindow(WS_OVERLAPPEDWINDOW, 100, 80);
    const SwitchCase cases[] = {
        {"/s", RunMode::Run, Target::None},
        {"/S", RunMode::Run, Target::None},
        {"-s", RunMode::Run, Target::None},
        {"s", RunMode::Run, Target::None},
        {"   /s", RunMode::Run, Target::None},
        {"/s /i", RunMode::Run, Target::None},
        {"/p #", RunMode::Preview, Target::TestWindow},
        {"/p:#", RunMode::Preview, Target::TestWindow},
        {"/l #", RunMode::Preview, Target::TestWindow},
        {"/P #", RunMode::Preview, Target::TestWindow},
        {"/a #", RunMode::ChangePassword, Target::TestWindow},
        {"/c", RunMode::Settings, Target::Foreground},
        {"/c:1234", RunMode::Settings, Target::Foreground},
        {"", RunMode::Settings, Target::None},
        {"   ", RunMode::Settings, Target::None},
        {"/x", RunMode::Settings, Target::None},
        {"//s", RunMode::Settings, Target::None},  // only one dash or slash is skipped
    };
    for (const SwitchCase& c : cases) {
        const std::string arguments = WithHandle(c.arguments, window);
        gTargetWindow = reinterpret_cast<HWND>(1);
        gStartForeground = reinterpret_cast<HWND>(1);
        EXPECT_EQ(ParseCommandLine(arguments.c_str()), c.mode) << '"' << arguments << '"';
        EXPECT_EQ(gRunMode, c.mode) << '"' << arguments << '"';
        HWND expected = c.target == Target::TestWindow   ? window
                        : c.target == Target::Foreground ? GetForegroundWindow()
                                                         : nullptr;
        EXPECT_EQ(gTargetWindow, expected) << '"' << arguments << '"';
        EXPECT_EQ(gStartForeground, GetForegroundWindow()) << '"' << arguments << '"';
    }
    DestroyWindow(window);
}

TEST(ParseCommandLine, AHandleThatNamesNoWindowGivesNoTarget) {
    const std::string gone = HandleText(DestroyedWindowHandle());
    for (const char* prefix : {"/p ", "/l ", "/a "}) {
        const std::string arguments = prefix + gone;
        ParseCommandLine(arguments.c_str());
        EXPECT_EQ(gTargetWindow, nullptr) << arguments;
    }
}

TEST(IsInteractiveRun, IsTheWholeTextSlashSSlashIInAnyCase) {
    struct Case {
        const char* arguments;
        bool interactive;
    };
    const Case cases[] = {
        {"/s /i", true}, {"/S /I", true}, {"/s /I", true},
        {"/s  /i", false}, {"/s", false}, {" /s /i", false}, {"/s /i ", false}, {"-s -i", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInteractiveRun(c.arguments), c.interactive) << '"' << c.arguments << '"';
}

TEST(InstanceMutexName, IsTheProgramNameFollowedByTheArgumentsAsGiven) {
    EXPECT_EQ(InstanceMutexName("/s"), "ZelvioSaver/s");
    EXPECT_EQ(InstanceMutexName("/p 1234"), "ZelvioSaver/p 1234");
    EXPECT_EQ(InstanceMutexName(""), "ZelvioSaver");
}
