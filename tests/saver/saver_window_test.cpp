// The base window's message table: which input ends a running saver, what
// the other modes ignore, the power messages, and closing with a password.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/run_mode.h"
#include "saver/desktop_test_support.h"
#include "saver/saver_window.h"
#include "wine/place_cursor.h"

namespace {

constexpr int startX = 400;
constexpr int startY = 300;
constexpr char desktopKey[] = "Control Panel\\Desktop";

// The base window with its state visible and hooks whose answers the test sets.
class TestSaverWindow : public TForm_Saver {
public:
    using TForm_Saver::closing;
    using TForm_Saver::inputSuspended;
    using TForm_Saver::passwordProtected;
    using TForm_Saver::startCursorX;
    using TForm_Saver::startCursorY;

    int mouseAnswer = 0;
    int keyAnswer = 0;
    int mouseCalls = 0;
    int keyCalls = 0;

protected:
    int OnMouseInput(UINT) override {
        ++mouseCalls;
        return mouseAnswer;
    }
    int OnKeyInput(UINT, WPARAM) override {
        ++keyCalls;
        return keyAnswer;
    }
};

class SaverWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        usePassword.SetDword(0);
        isSecure.SetString("0");
    }
    void TearDown() override {
        window.reset();
        if (previewParent)
            DestroyWindow(previewParent);
        gTargetWindow = nullptr;
        Screen.SetCursor(crDefault);
    }

    TestSaverWindow& Open(RunMode mode) {
        gRunMode = mode;
        if (mode == RunMode::Preview) {
            previewParent = CreateTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150);
            gTargetWindow = previewParent;
        }
        EXPECT_TRUE(PlaceCursor(startX, startY));
        window.reset();
        window = std::make_unique<TestSaverWindow>();
        window->Show();
        PumpMessages();
        return *window;
    }

    // Moves the cursor and tells the window, as the system does.
    LRESULT MoveTo(int x, int y) {
        EXPECT_TRUE(PlaceCursor(x, y)) << x << "," << y;
        return SendMessageA(window->Handle(), WM_MOUSEMOVE, 0, 0);
    }

    bool Closed() const { return window->closing && !IsWindowVisible(window->Handle()); }

    RegistryValueGuard usePassword{HKEY_CURRENT_USER, desktopKey, "ScreenSaveUsePassword"};
    RegistryValueGuard isSecure{HKEY_CURRENT_USER, desktopKey, "ScreenSaverIsSecure"};
    std::unique_ptr<TestSaverWindow> window;
    HWND previewParent = nullptr;
};

struct InputCase {
    const char* name;
    UINT message;
    WPARAM wParam;
};

const InputCase endingInput[] = {
    {"key", WM_KEYDOWN, 'A'},
    {"system key", WM_SYSKEYDOWN, VK_MENU},
    {"left button", WM_LBUTTONDOWN, MK_LBUTTON},
    {"right button", WM_RBUTTONDOWN, MK_RBUTTON},
    {"middle button", WM_MBUTTONDOWN, MK_MBUTTON},
};

}  // namespace

TEST_F(SaverWindowTest, MouseMovesOfEightPixelsKeepTheSaverAndNineEndIt) {
    Open(RunMode::Run);
    for (POINT within : {POINT{8, 8}, POINT{-8, -8}, POINT{8, -8}, POINT{0, 0}}) {
        MoveTo(startX + within.x, startY + within.y);
        EXPECT_FALSE(Closed()) << "move " << within.x << "," << within.y;
    }
    // Each window that closes costs a Wine round trip: one per axis.
    for (POINT beyond : {POINT{9, 0}, POINT{0, -9}}) {
        Open(RunMode::Run);
        MoveTo(startX + beyond.x, startY + beyond.y);
        EXPECT_TRUE(Closed()) << "move " << beyond.x << "," << beyond.y;
    }
}

TEST_F(SaverWindowTest, KeysAndButtonsEndARunningSaver) {
    for (const InputCase& input : endingInput) {
        Open(RunMode::Run);
        SendMessageA(window->Handle(), input.message, input.wParam, 0);
        EXPECT_TRUE(Closed()) << input.name;
    }
}

TEST_F(SaverWindowTest, AMovieThatTakesTheInputKeepsTheSaverRunning) {
    TestSaverWindow& saver = Open(RunMode::Run);
    saver.keyAnswer = 1;
    saver.mouseAnswer = 1;

    SendMessageA(saver.Handle(), WM_KEYDOWN, 'K', 0);
    SendMessageA(saver.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    MoveTo(startX + 20, startY);
    EXPECT_FALSE(Closed());
    EXPECT_EQ(saver.keyCalls, 1);
    EXPECT_EQ(saver.mouseCalls, 2);
    // The taken move is the new start: 8 more pixels stay within the threshold.
    EXPECT_EQ(saver.startCursorX, startX + 20);
    MoveTo(startX + 28, startY);
    EXPECT_EQ(saver.mouseCalls, 2);
}

TEST_F(SaverWindowTest, TheOtherModesExamineNoInput) {
    for (RunMode mode : {RunMode::Preview, RunMode::Settings, RunMode::ChangePassword}) {
        TestSaverWindow& saver = Open(mode);
        for (const InputCase& input : endingInput)
            SendMessageA(saver.Handle(), input.message, input.wParam, 0);
        MoveTo(startX + 50, startY + 50);
        EXPECT_FALSE(saver.closing) << "mode " << static_cast<int>(mode);
        EXPECT_EQ(saver.keyCalls + saver.mouseCalls, 0) << "mode " << static_cast<int>(mode);
        window.reset();
        if (previewParent)
            DestroyWindow(previewParent);
        previewParent = nullptr;
    }
}

TEST_F(SaverWindowTest, ScreenSaveAndCloseCommandsAreSwallowed) {
    TestSaverWindow& saver = Open(RunMode::Run);
    EXPECT_EQ(SendMessageA(saver.Handle(), WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    EXPECT_EQ(SendMessageA(saver.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    PumpMessages();
    EXPECT_FALSE(saver.closing);
    EXPECT_TRUE(IsWindowVisible(saver.Handle()));
}

TEST_F(SaverWindowTest, ASuspendQueryIsGrantedAndASuspendEndsTheSaver) {
    TestSaverWindow& saver = Open(RunMode::Run);
    EXPECT_EQ(SendMessageA(saver.Handle(), WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0), TRUE);
    EXPECT_FALSE(Closed());
    SendMessageA(saver.Handle(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    EXPECT_TRUE(Closed());
}

TEST_F(SaverWindowTest, ASuspendEndsTheSaverInTheOtherModesToo) {
    TestSaverWindow& saver = Open(RunMode::Settings);
    SendMessageA(saver.Handle(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    EXPECT_TRUE(saver.closing);
}

TEST_F(SaverWindowTest, ARefusedPasswordKeepsTheSaverAndMeasuresFromWhereTheCursorStood) {
    FileSwap library(ZV_FAKE_PASSWORD_CPL, SystemFolderFile("password.cpl"));
    usePassword.SetDword(1);
    SetEnvironmentVariableA("ZV_FAKE_PASSWORD_ANSWER", "0");
    TestSaverWindow& saver = Open(RunMode::Run);
    ASSERT_TRUE(saver.passwordProtected);

    MoveTo(startX + 30, startY);
    EXPECT_FALSE(saver.closing);
    EXPECT_TRUE(IsWindowVisible(saver.Handle()));
    EXPECT_EQ(saver.inputSuspended, 0);
    EXPECT_EQ(saver.startCursorX, startX + 30);
    EXPECT_EQ(Screen.Cursor(), crDefault);
    // Armed again: the cursor hides, and moves count from the new start.
    EXPECT_EQ(SendMessageA(saver.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(saver.Handle()), HTCLIENT), 0);
    EXPECT_EQ(GetCursor(), nullptr);
    MoveTo(startX + 38, startY);
    EXPECT_FALSE(saver.closing);

    SetEnvironmentVariableA("ZV_FAKE_PASSWORD_ANSWER", "1");
    MoveTo(startX + 47, startY);
    EXPECT_TRUE(Closed());
    SetEnvironmentVariableA("ZV_FAKE_PASSWORD_ANSWER", nullptr);
}

TEST_F(SaverWindowTest, ASecondCloseDuringThePasswordDialogIsRefused) {
    FileSwap library(ZV_FAKE_PASSWORD_CPL, SystemFolderFile("password.cpl"));
    usePassword.SetDword(1);
    SetEnvironmentVariableA("ZV_FAKE_PASSWORD_ANSWER", "0");
    SetEnvironmentVariableA("ZV_FAKE_PASSWORD_CLOSE_AGAIN", "1");
    TestSaverWindow& saver = Open(RunMode::Run);
    SendMessageA(saver.Handle(), WM_KEYDOWN, 'A', 0);
    SetEnvironmentVariableA("ZV_FAKE_PASSWORD_CLOSE_AGAIN", nullptr);
    SetEnvironmentVariableA("ZV_FAKE_PASSWORD_ANSWER", nullptr);
    EXPECT_FALSE(saver.closing);
    EXPECT_TRUE(IsWindowVisible(saver.Handle())) << "the close during the dialog ended the saver";
}

TEST_F(SaverWindowTest, WithoutThePasswordLibraryAProtectedSaverCloses) {
    DeleteFileA(SystemFolderFile("password.cpl").c_str());
    usePassword.SetDword(1);
    TestSaverWindow& saver = Open(RunMode::Run);
    ASSERT_TRUE(saver.passwordProtected);
    SendMessageA(saver.Handle(), WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(Closed());
}

TEST_F(SaverWindowTest, ARunningSaverCoversTheScreenOnTop) {
    TestSaverWindow& saver = Open(RunMode::Run);
    RECT placed;
    GetWindowRect(saver.Handle(), &placed);
    EXPECT_EQ(placed.right - placed.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(placed.bottom - placed.top, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(GetWindowLongA(saver.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(saver.WindowState(), TWindowState::wsMaximized);
}

TEST_F(SaverWindowTest, APreviewFillsThePreviewWindowAsADisabledChild) {
    TestSaverWindow& saver = Open(RunMode::Preview);
    RECT client;
    GetClientRect(previewParent, &client);
    EXPECT_EQ(GetParent(saver.Handle()), previewParent);
    EXPECT_EQ(saver.Width(), client.right);
    EXPECT_EQ(saver.Height(), client.bottom);
    EXPECT_FALSE(IsWindowEnabled(saver.Handle()));
}

TEST(SideFilePath, ReplacesTheExtensionOfTheNameOnly) {
    EXPECT_EQ(SideFilePath("C:\\Windows\\Demo.scr"), "C:\\Windows\\Demo.ini");
    EXPECT_EQ(SideFilePath("C:\\a.b\\Demo.x.scr"), "C:\\a.b\\Demo.x.ini");
    EXPECT_EQ(SideFilePath("C:\\a.b\\Demo"), "C:\\a.b\\Demo.ini");
}
