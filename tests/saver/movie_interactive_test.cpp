// FSCommands, the trigger key with its two actions, and interactive mode.
#include <windows.h>

#include "movie_window_fixture.h"
#include "ui/application.h"

namespace {

// F12, whose key code 0x7B appears in the call log as 123.
constexpr uint32_t triggerKey = VK_F12;

// Builds two movies that share the trigger key and its action. The tests use action 1 for
// interactive mode, 2 for launching the target, and 0 where the key is never pressed.
ArchivePlan TwoMovies(uint8_t keyAction, const std::string& launchTarget = "") {
    ArchivePlan plan;
    plan.movies.resize(2);
    for (MoviePlan& movie : plan.movies) {
        movie.keyAction = keyAction;
        movie.keyCode = triggerKey;
        // The archive keeps a trigger key only for a record with a target text.
        movie.launchTarget = launchTarget.empty() ? "unused" : launchTarget;
    }
    return plan;
}

bool TopMost(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

class MovieInteractiveTest : public MovieWindowTest {
protected:
    // Waits for the first Play, so each test starts with a movie running.
    void Start(const ArchivePlan& plan) {
        MakeArchive(plan);
        OpenWindow();
        ASSERT_TRUE(PumpUntil([&] { return CountCalls("Play") == 1; }));
    }
    void Send(UINT message, WPARAM wParam, LPARAM lParam = 0) {
        SendMessageA(window->Handle(), message, wParam, lParam);
        // Pumps briefly so that work posted by the handler runs before the checks.
        Pump(30);
    }
    void MoveMouseFar() {
        POINT at;
        GetCursorPos(&at);
        // Moves 40 pixels on each axis, far enough to count as input.
        SetCursorPos(at.x + 40, at.y + 40);
        Send(WM_MOUSEMOVE, 0, 0);
    }
    // The live control made by the recording factory; it becomes null once the window releases the
    // control.
    cRecordingFlashControl& Control() { return *record->live; }
};

TEST_F(MovieInteractiveTest, QuitInAnyCaseClosesThroughFormClose) {
    for (const wchar_t* quit : {L"quit", L"QUIT", L"Quit"}) {
        Start(TwoMovies(0));
        // Every spelling of quit must close the saver, and the close must be posted rather than
        // run inside the event.
        Control().RaiseFSCommand(quit, L"");
        EXPECT_FALSE(window->closing);  // posted: the close runs after the handler
        ASSERT_TRUE(PumpUntil([&] { return window->closing != 0; }));
        // Closing destroys the control exactly once and removes the work files.
        EXPECT_EQ(CountCalls("Destroy"), 1u);
        EXPECT_TRUE(WorkFiles().empty());
        // Closing, resetting the manager and clearing the calls give the next iteration a fresh
        // start, so counts do not carry over.
        CloseWindow();
        manager.reset();
        record->calls.clear();
    }
}

TEST_F(MovieInteractiveTest, AllowScaleSetsTheScaleNowAndForLaterMovies) {
    struct Case {
        const wchar_t* argument;
        const char* scale;
    } const cases[] = {{L"true", "exactfit"}, {L"TRUE", "exactfit"}, {L"false", "showall"}, {L"", "showall"}};
    // "true" in any letter case gives exactfit; anything else, even an empty argument, gives
    // showall.
    for (const Case& c : cases) {
        Start(TwoMovies(0));
        Control().RaiseFSCommand(L"allowscale", c.argument);
        EXPECT_EQ(Calls("Scale").back(), c.scale);
        // Each finished movie loads the next one, and the last two Scale calls show the choice
        // applied to both loads.
        FinishMovie();
        FinishMovie();
        std::vector<std::string> scales = Calls("Scale");
        EXPECT_EQ(scales.back(), c.scale);
        EXPECT_EQ(scales[scales.size() - 2], c.scale);
        CloseWindow();
        manager.reset();
        record->calls.clear();
    }
}

TEST_F(MovieInteractiveTest, AScaleThatFailsInsideTheEventIsReportedAfterItReturns) {
    Start(TwoMovies(0));
    // Makes the next Scale call throw, and that call happens inside the FSCommand event.
    record->failMember = "Scale";
    Control().RaiseFSCommand(L"allowscale", L"true");
    // Reporting destroys the control: never while it is inside its own event.
    EXPECT_NE(record->live, nullptr);
    EXPECT_FALSE(window->errorShown);
    ASSERT_TRUE(PumpUntil([&] { return window->errorShown != 0; }));
    record->failMember.clear();
    // Once the failure is reported, the control has been destroyed, after its event returned.
    EXPECT_EQ(record->live, nullptr);
    EXPECT_NE(window->errorText.find("fake failure of Scale"), std::string::npos) << window->errorText;
    // The override is kept even though the call failed, so later movies still get exactfit.
    EXPECT_STREQ(window->scaleOverride, "exactfit");
}

TEST_F(MovieInteractiveTest, CommandsWhileClosingAreIgnored) {
    Start(TwoMovies(0));
    // With closing set, both commands must be dropped: no Scale beyond the one from start-up, no
    // override and no close.
    window->closing = 1;
    Control().RaiseFSCommand(L"allowscale", L"true");
    Control().RaiseFSCommand(L"quit", L"");
    Pump(50);
    EXPECT_EQ(CountCalls("Scale"), 1u);
    EXPECT_EQ(window->scaleOverride, nullptr);
    EXPECT_TRUE(IsWindowVisible(window->Handle()));
    // Cleared before the fixture closes the window.
    window->closing = 0;
}

TEST_F(MovieInteractiveTest, TriggerKeyMakesTheSaverInteractiveUntilTheTimeOut) {
    Start(TwoMovies(1));
    EXPECT_TRUE(TopMost(window->Handle()));
    UINT timeout = 0;
    SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &timeout, 0);
    record->calls.clear();

    // The saver sets the movie's interactive variable, enables and focuses the control, and then
    // forwards the key itself.
    Send(WM_KEYDOWN, triggerKey);
    EXPECT_EQ(record->calls, (std::vector<std::string>{"SetVariable\tSS_Interactive\t1", "Enable\t1", "Focus",
                                                       "WM_KEYDOWN\t123"}));
    EXPECT_TRUE(window->interactive);
    EXPECT_FALSE(TopMost(window->Handle()));
    EXPECT_TRUE(window->Timer_Restart.Enabled());
    // The restart timer uses the system screen saver time-out in seconds, or 60 when it is 0; a
    // 600-second time-out gives 600000 ms.
    EXPECT_EQ(window->Timer_Restart.Interval(), (timeout ? timeout : 60) * 1000);

    // Mouse and clicks go to the movie now; the saver runs on.
    MoveMouseFar();
    Send(WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_FALSE(window->closing);

    // The time-out restores passive mode and restarts the movie.
    record->calls.clear();
    // Shortened so that the time-out fires within the wait.
    window->Timer_Restart.SetInterval(10);
    ASSERT_TRUE(PumpUntil([&] { return !window->interactive; }));
    // Leaving interactive mode reverses the set-up and restarts the movie from its first frame.
    EXPECT_EQ(record->calls, (std::vector<std::string>{"SetVariable\tSS_Interactive\t0", "Enable\t0", "Stop",
                                                       "Rewind", "Play"}));
    EXPECT_TRUE(TopMost(window->Handle()));
    EXPECT_FALSE(window->Timer_Restart.Enabled());

    // Passive again: the next movement ends it.
    MoveMouseFar();
    EXPECT_TRUE(window->closing);
}

TEST_F(MovieInteractiveTest, EscapeEndsAnInteractiveSaverOtherKeysDoNot) {
    Start(TwoMovies(1));
    Send(WM_KEYDOWN, triggerKey);
    // Any key other than Escape goes to the movie.
    Send(WM_KEYDOWN, 'A');
    EXPECT_FALSE(window->closing);
    Send(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_TRUE(window->closing);
}

TEST_F(MovieInteractiveTest, OtherKeysEndAPassiveSaver) {
    Start(TwoMovies(1));
    // Without the trigger key, any key ends the saver, and interactive mode never starts.
    Send(WM_KEYDOWN, 'A');
    EXPECT_TRUE(window->closing);
    EXPECT_FALSE(window->interactive);
}

TEST_F(MovieInteractiveTest, LaunchKeyStartsTheTargetAndHidesTheSaverBehindTheDialog) {
    std::string log = PathOf("launched.txt");
    // The fake program writes this log when it starts, which is how the test sees the launch.
    SetEnvironmentVariableA("ZV_FAKE_BROWSER_LOG", log.c_str());
    Start(TwoMovies(2, ZV_FAKE_PROGRAM));
    // Marks a screen saver as running, so the saver stays behind the dialog instead of closing.
    // After the launch, the flag must be cleared.
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, nullptr, 0);

    Send(WM_KEYDOWN, triggerKey);
    EXPECT_TRUE(PumpUntil([&] { return GetFileAttributesA(log.c_str()) != INVALID_FILE_ATTRIBUTES; }, 5000));

    char command[MAX_PATH] = {};
    std::string ini = ExecutablePath();
    // The side file sits next to the executable, with the extension changed to .ini.
    ini = ini.substr(0, ini.rfind('.')) + ".ini";
    GetPrivateProfileStringA("ShellExecute", "Command", "", command, sizeof command, ini.c_str());
    EXPECT_STREQ(command, ZV_FAKE_PROGRAM);
    char failure[MAX_PATH] = {};
    // The ShellExecute key is written only when the launch fails, so its absence leaves the
    // default "none".
    GetPrivateProfileStringA("ShellExecute", "ShellExecute", "none", failure, sizeof failure, ini.c_str());
    EXPECT_STREQ(failure, "none");

    BOOL running = TRUE;
    SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
    EXPECT_FALSE(running);
    // While the dialog shows, the control is released, the saver is hidden and its input is
    // suspended.
    EXPECT_FALSE(window->flash);
    EXPECT_FALSE(IsWindowVisible(window->Handle()));
    EXPECT_TRUE(window->inputSuspended);
    ASSERT_NE(window->closeSaverDialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(window->closeSaverDialog));

    // Every close is refused while the dialog shows.
    window->Close();
    Pump(30);
    EXPECT_FALSE(window->closing);
    // Destroys the dialog and removes the side file's section, so later tests start without it.
    DestroyWindow(window->closeSaverDialog);
    WritePrivateProfileStringA("ShellExecute", nullptr, nullptr, ini.c_str());
}

TEST_F(MovieInteractiveTest, FailedLaunchIsNotedInTheSideFile) {
    Start(TwoMovies(2, "C:\\no such folder\\no such program.exe"));
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, nullptr, 0);
    Send(WM_KEYDOWN, triggerKey);
    std::string ini = ExecutablePath();
    ini = ini.substr(0, ini.rfind('.')) + ".ini";
    char failure[MAX_PATH] = {};
    GetPrivateProfileStringA("ShellExecute", "ShellExecute", "", failure, sizeof failure, ini.c_str());
    // A failed launch writes some text under the ShellExecute key.
    EXPECT_STRNE(failure, "");
    // No screen saver running: nothing keeps the saver, the key closes it.
    EXPECT_TRUE(window->closing);
    EXPECT_EQ(window->closeSaverDialog, nullptr);
    // Removes the section so later tests do not read this failure.
    WritePrivateProfileStringA("ShellExecute", nullptr, nullptr, ini.c_str());
}

}  // namespace
