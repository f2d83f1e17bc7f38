// Forms: closing and its actions, the main form ending the loop (also when
// its parent destroys it), keys and focus of dialog forms, and the timers
// that drive the windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/form.h"
#include "ui/panel.h"
#include "ui/timer.h"
#include "ui_test_support.h"

namespace {

// Counts calls to FormClose and answers each with whatever action the test has put in answer.
class ClosingForm : public TForm {
public:
    ClosingForm() : TForm(DialogArgs()) {}
    TCloseAction answer = TCloseAction::caHide;
    int closeCalls = 0;

protected:
    void FormClose(TCloseAction& action) override {
        ++closeCalls;
        action = answer;
    }
};

// Builds the message that DialogKey sees, without posting it anywhere.
MSG KeyDown(const TForm& form, WPARAM key) {
    MSG message = {};
    message.hwnd = form.Handle();
    message.message = WM_KEYDOWN;
    message.wParam = key;
    return message;
}

}  // namespace

TEST(TForm, CloseFollowsTheActionThatFormCloseChose) {
    struct Case {
        TCloseAction action;
        bool visible;
        TWindowState state;
    };
    const Case cases[] = {
        {TCloseAction::caNone, true, TWindowState::wsNormal},
        {TCloseAction::caHide, false, TWindowState::wsNormal},
        {TCloseAction::caMinimize, true, TWindowState::wsMinimized},
    };
    for (const Case& c : cases) {
        ClosingForm form;
        form.Show();
        form.answer = c.action;
        // SendMessageA returns only after the close is handled, so the results can be checked at
        // once. caNone leaves the form shown, caHide hides it, and caMinimize keeps it visible but
        // minimized.
        SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(form.closeCalls, 1);
        EXPECT_EQ(IsWindowVisible(form.Handle()) != FALSE, c.visible) << static_cast<int>(c.action);
        EXPECT_EQ(form.WindowState(), c.state) << static_cast<int>(c.action);
    }
}

TEST(TApplication, ClosingTheMainFormEndsTheLoopUnlessTheCloseIsRefused) {
    Application.Initialize();
    ClosingForm& form = Application.CreateForm<ClosingForm>();
    form.answer = TCloseAction::caNone;
    int ticks = 0;
    // The timer is created enabled and posts WM_CLOSE every 30 ms. The first two closes are
    // refused with caNone, the third answers caHide, and Run returns.
    TTimer closer({30, true, [&] {
        if (++ticks == 3)
            form.answer = TCloseAction::caHide;
        PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
    }});
    Application.Run();
    EXPECT_EQ(form.closeCalls, 3) << "the two refused closes kept the loop running";
    EXPECT_TRUE(Application.Terminated());
    // The owner of every form carries the title, for a second copy to find.
    Application.SetTitle("Framework test");
    // Application.Handle is a window of class "TApplication" that carries the title and owns every
    // form.
    EXPECT_EQ(FindWindowA("TApplication", "Framework test"), Application.Handle());
    EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), Application.Handle());
    // DestroyForms also clears MainForm.
    Application.DestroyForms();
    EXPECT_EQ(Application.MainForm(), nullptr);
}

TEST(TApplication, TheMainFormDestroyedWithItsParentEndsTheLoop) {
    Application.Initialize();
    ClosingForm& form = Application.CreateForm<ClosingForm>();
    // Stands in for a preview's host window, which destroys its children with it.
    HWND host = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 150, 110, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    // As a child of the host, the form is destroyed along with the host.
    SetParent(form.Handle(), host);
    SetWindowLongPtrA(form.Handle(), GWL_STYLE, WS_CHILD | WS_DISABLED);
    TTimer destroyHost({30, true, [&] { DestroyWindow(host); }});
    bool gaveUp = false;
    // This timer terminates the loop after 3 seconds only if destroying the host did not already
    // end it, and it marks the test as failed.
    TTimer giveUp({3000, true, [&] {
        gaveUp = true;
        Application.Terminate();
    }});
    Application.Run();
    EXPECT_FALSE(gaveUp) << "the loop ran on without its main form";
    EXPECT_FALSE(IsWindow(host));
    // The form's handle is cleared once its window is destroyed.
    EXPECT_EQ(form.Handle(), nullptr);
    Application.DestroyForms();
}

TEST(TApplication, AnExceptionAtAWindowEdgeEndsTheLoopAndIsRaisedFromRun) {
    Application.Initialize();
    Application.CreateForm<ClosingForm>();
    TTimer failing({30, true, [] { throw std::runtime_error("from a timer"); }});
    // The exception thrown in the timer's callback comes out of Run, which ends the loop.
    EXPECT_THROW(Application.Run(), std::runtime_error);
    // Disabling the timer stops it from throwing again during the later pumping.
    failing.SetEnabled(false);
    Application.DestroyForms();
    // The quit message went with the loop: a later loop is not ended by it.
    PumpFor(50);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST(TForm, EnterAndEscapeClickTheDefaultAndCancelButtonsOfADialog) {
    TForm form(DialogArgs());
    int okClicks = 0;
    int cancelClicks = 0;
    // The button arguments are caption, bounds, default, cancel, modal result and click handler.
    // OK is the default button with result 1, and Cancel is the cancel button with result 2.
    TButton ok(&form, {"&OK", {8, 8, 86, 25}, true, false, 1, [&](TControl*) { ++okClicks; }});
    TButton cancel(&form, {"&Cancel", {8, 38, 86, 25}, false, true, 2, [&](TControl*) { ++cancelClicks; }});
    form.Show();

    MSG enter = KeyDown(form, VK_RETURN);
    // DialogKey returns true when it handled the key. Enter clicks the default button and copies
    // its result into the form's ModalResult.
    EXPECT_TRUE(form.DialogKey(enter));
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(form.ModalResult, 1);

    MSG escape = KeyDown(form, VK_ESCAPE);
    EXPECT_TRUE(form.DialogKey(escape));
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_EQ(form.ModalResult, 2);

    // A disabled default button is not clicked.
    ok.SetEnabled(false);
    SetFocus(form.Handle());
    form.DialogKey(enter);
    EXPECT_EQ(okClicks, 1);
}

TEST(TForm, ADialogStartsAtItsFirstControlAndTabAndMnemonicsReachIntoPanels) {
    TForm form(DialogArgs());
    // The first panel holds nothing focusable, so the dialog starts at OK inside the second panel.
    TPanel empty(&form, {{0, 0, 100, 200}});
    TPanel options(&form, {{100, 0, 200, 200}});
    TButton ok(&options, {"&OK", {8, 8, 86, 25}, true, false, 1, nullptr});
    TCheckBox hidden(&options, {"&Sound", {8, 40, 80, 17}});
    TCheckBox music(&options, {"&Music", {8, 60, 80, 17}});
    hidden.SetVisible(false);
    form.Show();
    PumpFor(50);
    EXPECT_EQ(GetFocus(), ok.Handle());

    MSG tab = KeyDown(form, VK_TAB);
    EXPECT_TRUE(form.DialogKey(tab));
    EXPECT_EQ(GetFocus(), music.Handle()) << "Tab skips hidden controls";
    EXPECT_TRUE(form.DialogKey(tab));
    EXPECT_EQ(GetFocus(), ok.Handle()) << "Tab comes round again";

    MSG altM = KeyDown(form, 'm');
    altM.message = WM_SYSCHAR;
    // Bit 29 of lParam is the context code, set when Alt is down. 'm' matches the &Music mnemonic
    // and ticks that box.
    altM.lParam = 1 << 29;  // Alt held
    EXPECT_TRUE(form.DialogKey(altM));
    EXPECT_TRUE(music.Checked());
}

TEST(TForm, AScreenCentredDialogHasTheDesignedClientSize) {
    TForm form(DialogArgs());
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.ClientHeight(), 200);
    // The whole window, not only the client area, is centred on the screen to within a pixel.
    EXPECT_NEAR(form.Left() + form.Width() / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
}

TEST(TTimer, FiresOnlyWhileEnabledAndNotAfterItIsGone) {
    int ticks = 0;
    {
        // The timer starts disabled, so no ticks arrive during the first 100 ms.
        TTimer timer({20, false, [&] { ++ticks; }});
        PumpFor(100);
        EXPECT_EQ(ticks, 0);
        timer.SetEnabled(true);
        PumpFor(150);
        EXPECT_GT(ticks, 0);
        timer.SetEnabled(false);
        int stopped = ticks;
        PumpFor(100);
        EXPECT_EQ(ticks, stopped);
        // The timer is left enabled as the block ends, so only its destruction can stop the ticks,
        // and none arrive afterwards.
        timer.SetEnabled(true);
    }
    int gone = ticks;
    PumpFor(100);
    EXPECT_EQ(ticks, gone);
}
