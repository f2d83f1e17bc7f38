// A running saver on several monitors: the base window covers the primary,
// each other monitor gets a black cover on top, input on a cover counts as
// input on the saver, and a change of the display set-up re-arranges them.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/run_mode.h"
#include "saver/desktop_test_support.h"
#include "saver/saver_window.h"
#include "wine/place_cursor.h"

namespace {

// Where the cursor sits when each saver opens; the input tests measure moves from this point.
constexpr int startX = 400;
constexpr int startY = 300;

// Opens the protected members the tests inspect, along with the KeepOnTop call.
class CoveredSaverWindow : public TForm_Saver {
public:
    using TForm_Saver::TForm_Saver;
    using TForm_Saver::closing;
    using TForm_Saver::KeepOnTop;
    using TForm_Saver::monitorCovers;
};

// The primary is the real screen, so that the saver window's own place can
// be checked; the others lie around it, at negative coordinates too.
DisplayMonitor Primary() {
    // The primary at the origin, with the size of the real screen.
    return {{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, true};
}

struct MonitorSetup {
    const char* name;
    std::vector<DisplayMonitor> others;
};

// Each set-up lists the monitors besides the primary. In the third, the monitor above starts at x
// = -200, left of the primary, and lies entirely at negative y.
const MonitorSetup setups[] = {
    {"second monitor on the left", {{{-1280, -100, 0, 924}, false}}},
    {"three in a row", {{{-1920, 0, 0, 1080}, false}, {{1024, 0, 2304, 1024}, false}}},
    {"one above, one to the right", {{{-200, -900, 1400, 0}, false}, {{1024, 300, 1824, 900}, false}}},
};

RECT WindowPlace(HWND window) {
    RECT place = {};
    GetWindowRect(window, &place);
    return place;
}

bool SamePlace(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

bool TopMost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

class MonitorCoversTest : public ::testing::Test {
protected:
    void SetUp() override { usePassword.SetDword(0); }
    void TearDown() override { window.reset(); }

    // Each call replaces any earlier saver, so only one exists at a time. The cursor is placed
    // before creation so that the saver starts from a known position.
    CoveredSaverWindow& Open(RunMode mode, std::vector<DisplayMonitor> others) {
        gRunMode = mode;
        monitors = {Primary()};
        monitors.insert(monitors.end(), others.begin(), others.end());
        EXPECT_TRUE(PlaceCursor(startX, startY));
        window.reset();
        // The lambda reads the monitors member each time it is called, so a test that rewrites
        // monitors changes what the saver sees on its next query.
        window = std::make_unique<CoveredSaverWindow>([this] { return monitors; });
        window->Show();
        PumpMessages();
        return *window;
    }

    // at() throws for a cover that does not exist instead of reading past the list.
    HWND Cover(size_t i) const { return window->monitorCovers.Covers().at(i)->Handle(); }

    // Every monitor but the primary has a visible cover exactly over it.
    void ExpectCovered(const std::string& setup) {
        // Cover i - 1 belongs to monitor i, since monitor 0 is the primary and gets no cover.
        ASSERT_EQ(window->monitorCovers.Covers().size(), monitors.size() - 1) << setup;
        for (size_t i = 1; i < monitors.size(); ++i) {
            HWND cover = Cover(i - 1);
            EXPECT_EQ(Text(WindowPlace(cover)), Text(monitors[i].bounds)) << setup;
            EXPECT_TRUE(IsWindowVisible(cover)) << setup;
            EXPECT_TRUE(TopMost(cover)) << setup;
        }
    }

    // The closing flag alone is not enough: the saver window must also be hidden.
    bool Closed() const { return window->closing && !IsWindowVisible(window->Handle()); }

    RegistryValueGuard usePassword{HKEY_CURRENT_USER, "Control Panel\\Desktop", "ScreenSaveUsePassword"};
    std::vector<DisplayMonitor> monitors;
    std::unique_ptr<CoveredSaverWindow> window;
};

}  // namespace

TEST_F(MonitorCoversTest, TheSaverCoversThePrimaryAndEachOtherMonitorGetsACoverOnTop) {
    for (const MonitorSetup& setup : setups) {
        // Open recreates the saver for each set-up.
        CoveredSaverWindow& saver = Open(RunMode::Run, setup.others);
        EXPECT_TRUE(SamePlace(WindowPlace(saver.Handle()), Primary().bounds)) << setup.name;
        ExpectCovered(setup.name);
        // The saver window keeps the focus: keys reach it, not a cover.
        EXPECT_EQ(GetActiveWindow(), saver.Handle()) << setup.name;
    }
}

TEST_F(MonitorCoversTest, MovesAndClicksOnACoverEndTheSaverAsOnThePrimary) {
    struct CoverInput {
        const char* name;
        UINT message;
        WPARAM wParam;
        POINT cursor;  // moved from the start position
    };
    const CoverInput inputs[] = {
        {"move of 9 pixels", WM_MOUSEMOVE, 0, {9, 0}},
        {"left button", WM_LBUTTONDOWN, MK_LBUTTON, {0, 0}},
        {"right button", WM_RBUTTONDOWN, MK_RBUTTON, {0, 0}},
        {"middle button", WM_MBUTTONDOWN, MK_MBUTTON, {0, 0}},
    };
    for (const CoverInput& input : inputs) {
        Open(RunMode::Run, setups[1].others);
        ASSERT_TRUE(PlaceCursor(startX + input.cursor.x, startY + input.cursor.y));
        // lParam stays 0, so the 9-pixel move takes effect only through the cursor position placed
        // just before. In this set-up, cover 1 is the monitor on the right.
        SendMessageA(Cover(1), input.message, input.wParam, 0);
        EXPECT_TRUE(Closed()) << input.name;
    }
}

TEST_F(MonitorCoversTest, ACoverHidesTheCursorAndKeepsTheEightPixelRule) {
    CoveredSaverWindow& saver = Open(RunMode::Run, setups[0].others);
    // The cover answers WM_SETCURSOR with 0 and clears the cursor, so no cursor shows over another
    // monitor.
    EXPECT_EQ(SendMessageA(Cover(0), WM_SETCURSOR, reinterpret_cast<WPARAM>(Cover(0)), HTCLIENT), 0);
    EXPECT_EQ(GetCursor(), nullptr);
    // A move of 8 pixels on each axis stays within the rule, so the saver must not close.
    ASSERT_TRUE(PlaceCursor(startX - 8, startY + 8));
    SendMessageA(Cover(0), WM_MOUSEMOVE, 0, 0);
    EXPECT_FALSE(saver.closing);
}

TEST_F(MonitorCoversTest, CoversFollowTheSaverOffTheTopAndBack) {
    CoveredSaverWindow& saver = Open(RunMode::Run, setups[2].others);
    // Leaving the top takes the covers along, so no cover stays above a saver that has stepped
    // back.
    saver.KeepOnTop(false);
    EXPECT_FALSE(TopMost(saver.Handle()));
    EXPECT_FALSE(TopMost(Cover(0)));
    EXPECT_FALSE(TopMost(Cover(1)));
    saver.KeepOnTop(true);
    // ExpectCovered also checks that every cover is topmost again.
    ExpectCovered("back on top");
}

TEST_F(MonitorCoversTest, ADisplayChangeRearrangesTheCovers) {
    CoveredSaverWindow& saver = Open(RunMode::Run, setups[0].others);
    // The loop ends on the first set-up again, so covers must come back after the primary-alone
    // step removed them all.
    for (const MonitorSetup& setup : {setups[1], setups[2], MonitorSetup{"primary alone", {}}, setups[0]}) {
        monitors = {Primary()};
        monitors.insert(monitors.end(), setup.others.begin(), setup.others.end());
        // The message carries 32 bits per pixel and the primary's size. With the primary at the
        // origin, its right and bottom are its width and height.
        SendMessageA(saver.Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(monitors[0].bounds.right, monitors[0].bounds.bottom));
        PumpMessages();
        ExpectCovered(setup.name);
        // The saver window itself stays exactly on the primary through every change.
        EXPECT_TRUE(SamePlace(WindowPlace(saver.Handle()), Primary().bounds)) << setup.name;
    }
}

TEST_F(MonitorCoversTest, OnlyARunningSaverCoversOtherMonitors) {
    for (RunMode mode : {RunMode::Settings, RunMode::ChangePassword}) {
        CoveredSaverWindow& saver = Open(mode, setups[1].others);
        // Even a display change must not create covers outside Run mode.
        SendMessageA(saver.Handle(), WM_DISPLAYCHANGE, 32, 0);
        EXPECT_TRUE(saver.monitorCovers.Covers().empty()) << static_cast<int>(mode);
    }
}

TEST(SystemMonitors, TheTestDisplayIsOnePrimaryMonitorAtTheOrigin) {
    std::vector<DisplayMonitor> found = SystemMonitors();
    // The real display has only one monitor, which is why the tests above feed their set-ups
    // through the window's monitor function.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].primary);
    EXPECT_EQ(Text(found[0].bounds), Text(Primary().bounds));
}
