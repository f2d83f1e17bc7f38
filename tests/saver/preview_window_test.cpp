// Window handles from the command line, and taking the saver into the display
// panel's preview window.
#include <gtest/gtest.h>

#include "app/run_mode.h"
#include "saver/desktop_integration.h"
#include "saver/desktop_test_support.h"

// The start-up state that the program's entry defines.
HWND gTargetWindow = nullptr;
HWND gStartForeground = nullptr;

TEST(ParseWindowHandle, AcceptsOnlyTextsThatNameALiveWindow) {
    HWND window = CreateTestWindow(WS_POPUP, 20, 20);
    const std::string number = HandleText(window);
    struct Case {
        std::string text;
        HWND expected;
    } cases[] = {
        {number, window},
        {":" + number, window},
        {": \t" + number, window},
        {"  " + number, window},
        {number + " trailing words", window},
        {"", nullptr},
        {"abc", nullptr},
        {"0", nullptr},
        {"::" + number, nullptr},  // only one colon is skipped
        {HandleText(DestroyedWindowHandle()), nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseWindowHandle(c.text.c_str()), c.expected) << "'" << c.text << "'";
    DestroyWindow(window);
}

class AttachToPreviewWindowTest : public ::testing::Test {
protected:
    // Visible windows are few: each costs Wine seconds to take down.
    void SetUp() override {
        preview = CreateTestWindow(WS_OVERLAPPEDWINDOW, 300, 250);
        applicationWindow = CreateTestWindow(WS_POPUP | WS_VISIBLE, 50, 50);
        saverWindow = CreateTestWindow(WS_POPUP, 640, 480);
        PumpMessages();
    }
    void TearDown() override {
        DestroyWindow(saverWindow);
        DestroyWindow(applicationWindow);
        DestroyWindow(preview);
        gTargetWindow = nullptr;
        gStartForeground = nullptr;
    }

    HWND preview = nullptr;
    HWND applicationWindow = nullptr;
    HWND saverWindow = nullptr;
};

constexpr LONG_PTR disabledChild = WS_CHILD | WS_DISABLED;

TEST_F(AttachToPreviewWindowTest, BothWindowsBecomeDisabledChildrenAndTheSaverFillsTheClientArea) {
    gTargetWindow = preview;
    AttachToPreviewWindow(applicationWindow, saverWindow);

    EXPECT_FALSE(IsWindowVisible(applicationWindow));
    for (HWND window : {applicationWindow, saverWindow}) {
        EXPECT_EQ(GetAncestor(window, GA_PARENT), preview);
        EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE) & (disabledChild | WS_POPUP), disabledChild);
    }
    RECT client, saver;
    GetClientRect(preview, &client);
    GetWindowRect(saverWindow, &saver);
    MapWindowPoints(HWND_DESKTOP, preview, reinterpret_cast<POINT*>(&saver), 2);
    EXPECT_EQ(saver.left, 0);
    EXPECT_EQ(saver.top, 0);
    EXPECT_EQ(saver.right, client.right);
    EXPECT_EQ(saver.bottom, client.bottom);
}

TEST_F(AttachToPreviewWindowTest, NoLivePreviewWindowAttachesNothing) {
    for (HWND target : {static_cast<HWND>(nullptr), DestroyedWindowHandle()}) {
        gTargetWindow = target;
        AttachToPreviewWindow(applicationWindow, saverWindow);
        for (HWND window : {applicationWindow, saverWindow}) {
            EXPECT_EQ(GetAncestor(window, GA_PARENT), GetDesktopWindow());
            EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE) & (disabledChild | WS_POPUP), WS_POPUP);
        }
    }
}

TEST_F(AttachToPreviewWindowTest, GivesTheForegroundBackToTheWindowThatHadItAtStartUp) {
    HWND panel = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200);
    SetForegroundWindow(applicationWindow);
    PumpMessages();
    gStartForeground = panel;
    // Without a preview window nothing is re-parented, so Wine moves the
    // focus no further.
    gTargetWindow = nullptr;
    AttachToPreviewWindow(applicationWindow, saverWindow);
    PumpMessages();
    EXPECT_EQ(GetForegroundWindow(), panel);
    DestroyWindow(panel);
}
