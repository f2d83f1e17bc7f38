// The movie window on three monitors: the movie plays on the primary, the
// others are black, and interactive mode and a launched program treat the
// covers as they treat the movie window.
#include <windows.h>

#include "movie_window_fixture.h"
#include "ui/screen.h"

namespace {

// Every movie in these tests binds this key, so pressing it fires the key action that Start gave
// the movies.
constexpr uint32_t triggerKey = VK_F12;

// Reads the extended style bits and not the z-order, so it reports whether the cover is kept above
// ordinary windows.
bool TopMost(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

bool Visible(HWND window) { return IsWindowVisible(window) != FALSE; }

// Runs the movie window against three monitors instead of the system's. It is the same window with
// the same recording double as in the other movie-window tests.
class MovieMonitorsTest : public MovieWindowTest {
protected:
    void SetUp() override {
        MovieWindowTest::SetUp();
        // This must follow the base SetUp and come before OpenWindow, which passes the list to the
        // window only when it is non-empty. The left monitor spans -1280..0 by -200..824, which is
        // 1280×1024 partly above the primary. The right one starts at the primary's right edge and
        // is 1600×1200.
        monitors = {{{0, 0, Screen.Width(), Screen.Height()}, true},
                    {{-1280, -200, 0, 824}, false},
                    {{Screen.Width(), 0, Screen.Width() + 1600, 1200}, false}};
    }
    // Two movies whose trigger key has the given action.
    void Start(uint8_t keyAction, const std::string& launchTarget = "unused") {
        // Both movies get the same action, key and target, so whichever movie is chosen first
        // reacts to the key in the same way.
        ArchivePlan plan;
        plan.movies.resize(2);
        for (MoviePlan& movie : plan.movies) {
            movie.keyAction = keyAction;
            movie.keyCode = triggerKey;
            movie.launchTarget = launchTarget;
        }
        MakeArchive(plan);
        OpenWindow();
        // The test starts only once the movie is playing. This matters because the covers and the
        // key handling are checked against a running movie.
        ASSERT_TRUE(PumpUntil([&] { return CountCalls("Play") == 1; }));
    }
    // at() throws if the window made fewer covers than asked for. Index 0 is the left monitor and
    // index 1 the right, following the order of the non-primary entries in the list.
    HWND Cover(size_t i) const { return window->monitorCovers.Covers().at(i)->Handle(); }
    void Send(HWND target, UINT message, WPARAM wParam) {
        // SendMessage returns after the window has handled the message. The pump then lets any
        // posted follow-up, such as a close, run as well.
        SendMessageA(target, message, wParam, 0);
        Pump(30);
    }
    // Moving the cursor 40 pixels on each axis from wherever it is makes the next WM_MOUSEMOVE
    // report a real change of position.
    void MoveCursorFar() {
        POINT at;
        GetCursorPos(&at);
        SetCursorPos(at.x + 40, at.y + 40);
    }
};

// The rectangle is joined with tabs in the same left, top, right, bottom form that the recording
// double logs for SetObjectRects. This lets the two be compared directly.
std::string Place(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return std::to_string(r.left) + "\t" + std::to_string(r.top) + "\t" + std::to_string(r.right) + "\t" +
           std::to_string(r.bottom);
}

}  // namespace

TEST_F(MovieMonitorsTest, TheMoviePlaysOnThePrimaryAndTheOthersAreCovered) {
    settings.FullScreen = 1;
    Start(0);
    std::string primary = "0\t0\t" + std::to_string(Screen.Width()) + "\t" + std::to_string(Screen.Height());
    EXPECT_EQ(Place(window->Handle()), primary);
    // The control is placed over exactly the primary monitor's rectangle.
    EXPECT_EQ(Calls("SetObjectRects").at(0), primary);
    ASSERT_EQ(window->monitorCovers.Covers().size(), 2u);
    EXPECT_EQ(Place(Cover(0)), "-1280\t-200\t0\t824");
    EXPECT_EQ(Place(Cover(1)), std::to_string(Screen.Width()) + "\t0\t" + std::to_string(Screen.Width() + 1600) +
                                   "\t1200");
    // A click on a cover ends the saver, as on the movie.
    Send(Cover(1), WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_TRUE(window->closing);
}

TEST_F(MovieMonitorsTest, ADisplayChangePlacesTheMovieAgain) {
    settings.FullScreen = 1;
    Start(0);
    // Drops the right monitor, so the next query of the monitor list returns only the primary and
    // the left one.
    monitors.pop_back();
    size_t placed = CountCalls("SetObjectRects");
    // For WM_DISPLAYCHANGE the wParam is the new colour depth. The window places the control once
    // more and rebuilds the covers, leaving one for the one remaining secondary monitor.
    Send(window->Handle(), WM_DISPLAYCHANGE, 32);
    EXPECT_EQ(CountCalls("SetObjectRects"), placed + 1);
    EXPECT_EQ(window->monitorCovers.Covers().size(), 1u);
}

TEST_F(MovieMonitorsTest, InInteractiveModeCoversLeaveTheTopAndTheMouseEndsNothing) {
    // Key action 1 switches the window into interactive mode when the trigger key is pressed.
    Start(1);
    Send(window->Handle(), WM_KEYDOWN, triggerKey);
    ASSERT_TRUE(window->interactive);
    EXPECT_FALSE(TopMost(Cover(0)));
    EXPECT_FALSE(TopMost(Cover(1)));
    MoveCursorFar();
    Send(Cover(0), WM_MOUSEMOVE, 0);
    Send(Cover(1), WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_FALSE(window->closing);

    // Shortening the restart timer to 10 ms lets interactive mode end within the pump's time
    // limit. After that the covers return to topmost, and mouse movement over a cover ends the
    // saver again.
    window->Timer_Restart.SetInterval(10);
    ASSERT_TRUE(PumpUntil([&] { return !window->interactive; }));
    EXPECT_TRUE(TopMost(Cover(0)));
    EXPECT_TRUE(TopMost(Cover(1)));
    MoveCursorFar();
    Send(Cover(0), WM_MOUSEMOVE, 0);
    EXPECT_TRUE(window->closing);
}

TEST_F(MovieMonitorsTest, ALaunchedProgramFindsEveryMonitorUncovered) {
    std::string log = PathOf("launched.txt");
    SetEnvironmentVariableA("ZV_FAKE_BROWSER_LOG", log.c_str());
    // Key action 2 launches the given program when the key is pressed.
    Start(2, ZV_FAKE_PROGRAM);
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, nullptr, 0);
    ASSERT_TRUE(Visible(Cover(0)));

    Send(window->Handle(), WM_KEYDOWN, triggerKey);
    // While the launched program runs, the close dialog exists, and the movie window and both
    // covers are hidden.
    ASSERT_NE(window->closeSaverDialog, nullptr);
    EXPECT_FALSE(Visible(window->Handle()));
    EXPECT_FALSE(Visible(Cover(0)));
    EXPECT_FALSE(Visible(Cover(1)));
    // Input on a hidden cover is no input to the saver.
    MoveCursorFar();
    Send(Cover(0), WM_MOUSEMOVE, 0);
    EXPECT_FALSE(window->closing);
    DestroyWindow(window->closeSaverDialog);
    // Waits up to five seconds for the launched program to write its log. The result is not
    // checked.
    PumpUntil([&] { return GetFileAttributesA(log.c_str()) != INVALID_FILE_ATTRIBUTES; }, 5000);
    std::string ini = ExecutablePath();
    // A null key deletes the whole ShellExecute section of the ini file named after the test
    // program, so later tests do not find it.
    WritePrivateProfileStringA("ShellExecute", nullptr, nullptr, (ini.substr(0, ini.rfind('.')) + ".ini").c_str());
}
