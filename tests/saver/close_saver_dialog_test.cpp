// The "CloseSaver" dialog, its confirmation box and its keys.
#include <gtest/gtest.h>

#include "resources/close_saver.h"
#include "saver/desktop_integration.h"
#include "saver/desktop_test_support.h"
#include "ui/application.h"

namespace {

// A stand-in saver window that counts the WM_CLOSE messages it receives.
int closeRequests = 0;

// WM_CLOSE is counted and swallowed without DefWindowProcA, so the window survives and TearDown
// can still destroy it.
LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ++closeRequests;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateSaverWindow() {
    // The static initializer registers the class once per process; later calls reuse the atom.
    static const ATOM windowClass = [] {
        WNDCLASSA description{};
        description.lpfnWndProc = SaverWindowProc;
        description.hInstance = GetModuleHandleA(nullptr);
        description.lpszClassName = "ZvTestSaverWindow";
        return RegisterClassA(&description);
    }();
    // Without WS_VISIBLE the window stays hidden.
    return CreateWindowExA(0, MAKEINTATOM(windowClass), "saver", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

std::string WindowText(HWND window) {
    // Starting empty means that a null or failed window gives "" instead of stale bytes.
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// What the confirmation box showed, and the button that the test pressed in it.
struct ConfirmationBox {
    // The dialog under test, which the search skips so that only the confirmation box is answered.
    HWND dialog = nullptr;
    // IDNO unless a test says otherwise, so an unanswered setup leaves the dialog open.
    int button = IDNO;
    bool seen = false;
    HWND owner = nullptr;
    std::string caption;
    std::string text;
} box;

// "#32770" is the dialog class that message boxes use; returning FALSE stops the enumeration at
// the first visible match.
BOOL CALLBACK AnswerIfConfirmationBox(HWND window, LPARAM) {
    char className[32];
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770" || window == box.dialog || !IsWindowVisible(window)) return TRUE;
    box.seen = true;
    box.owner = GetWindow(window, GW_OWNER);
    box.caption = WindowText(window);
    box.text = WindowText(GetDlgItem(window, 0xFFFF));  // a message box's text control
    // Posting the button's command ends the message box with that button as its answer.
    PostMessageA(window, WM_COMMAND, box.button, 0);
    return FALSE;
}

// Runs inside the confirmation box's own message loop.
void CALLBACK PressButtonInConfirmationBox(HWND, UINT, UINT_PTR, DWORD) {
    // Once `seen` is set, later ticks do nothing, so no other dialog of the thread gets answered.
    if (!box.seen) EnumThreadWindows(GetCurrentThreadId(), AnswerIfConfirmationBox, 0);
}

}  // namespace

class CloseSaverDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is global, so each test starts it from zero.
        closeRequests = 0;
        saverWindow = CreateSaverWindow();
    }
    void TearDown() override {
        // Tests that confirm leave `dialog` as a destroyed handle, which IsWindow filters out.
        if (IsWindow(dialog)) DestroyWindow(dialog);
        DestroyWindow(saverWindow);
    }

    // Sends the dialog a command and answers the confirmation box with `button`.
    void Command(WORD command, int button) {
        // A fresh record per command, so an earlier command's box is not counted for this one.
        box = ConfirmationBox{};
        box.dialog = dialog;
        box.button = button;
        // A thread timer with no window fires only when this thread dispatches messages, and while
        // SendMessageA blocks that happens inside the box's modal loop.
        UINT_PTR timer = SetTimer(nullptr, 0, 50, PressButtonInConfirmationBox);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        KillTimer(nullptr, timer);
        // Dispatches whatever the command left in the queue before the test checks the counter and
        // the dialog.
        PumpMessages();
    }

    HWND saverWindow = nullptr;
    HWND dialog = nullptr;
};

TEST_F(CloseSaverDialogTest, IsAVisibleOwnerlessDialogCaptionedWithTheSaversTitle) {
    dialog = CreateCloseSaverDialog(saverWindow, "Ocean Dreams");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog), "Ocean Dreams");
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDOK)), "OK");
    // rfind at position 0 checks only that the text starts with this phrase.
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CLOSE_SAVER_TEXT)).rfind("You have accessed a web site", 0), 0u);
    DestroyWindow(dialog);

    // A null title gives an empty caption.
    dialog = CreateCloseSaverDialog(saverWindow, nullptr);
    EXPECT_EQ(WindowText(dialog), "");
}

TEST_F(CloseSaverDialogTest, ConfirmingClosesTheSaverAndTheDialog) {
    // OK and Cancel both ask; answering Yes must send exactly one WM_CLOSE to the saver and
    // destroy the dialog.
    for (WORD command : {IDOK, IDCANCEL}) {
        closeRequests = 0;
        dialog = CreateCloseSaverDialog(saverWindow, "Ocean Dreams");
        Command(command, IDYES);
        ASSERT_TRUE(box.seen) << "no confirmation box for command " << command;
        EXPECT_EQ(box.owner, dialog);
        EXPECT_EQ(box.caption, "Close Screensaver");
        EXPECT_EQ(box.text,
                  "Closing this window will close any windows opened by the screensaver. Are you sure you want "
                  "to proceed?");
        EXPECT_EQ(closeRequests, 1);
        EXPECT_FALSE(IsWindow(dialog));
    }
}

TEST_F(CloseSaverDialogTest, AnsweringNoLeavesTheSaverAndTheDialog) {
    dialog = CreateCloseSaverDialog(saverWindow, "Ocean Dreams");
    Command(IDOK, IDNO);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(closeRequests, 0);
    EXPECT_TRUE(IsWindowVisible(dialog));
}

TEST_F(CloseSaverDialogTest, EscapeAndEnterReachItThroughTheApplicationsLoop) {
    // The keys are posted to the focused OK button, so only the application's own loop can route
    // them to the dialog; `box.button` stays IDNO.
    for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
        dialog = CreateCloseSaverDialog(saverWindow, "Ocean Dreams");
        box = ConfirmationBox{};
        box.dialog = dialog;
        HWND ok = GetDlgItem(dialog, IDOK);
        SetFocus(ok);
        UINT_PTR timer = SetTimer(nullptr, 0, 50, PressButtonInConfirmationBox);
        PostMessageA(ok, WM_KEYDOWN, key, 0);
        // 0xC0000000 sets the previous-state and transition bits that a key-up carries.
        PostMessageA(ok, WM_KEYUP, key, 0xC0000000);
        Application.ProcessMessages();
        KillTimer(nullptr, timer);
        EXPECT_TRUE(box.seen) << "no confirmation box for key " << key;
        EXPECT_TRUE(IsWindowVisible(dialog));  // answered No
        DestroyWindow(dialog);
    }
}

// The text control's id is not a button command, so no box may appear and the saver and dialog
// remain.
TEST_F(CloseSaverDialogTest, OtherCommandsAskNothing) {
    dialog = CreateCloseSaverDialog(saverWindow, "Ocean Dreams");
    Command(IDC_CLOSE_SAVER_TEXT, IDNO);
    EXPECT_FALSE(box.seen);
    EXPECT_EQ(closeRequests, 0);
    EXPECT_TRUE(IsWindow(dialog));
}
