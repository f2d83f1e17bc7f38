// Controls: alignment inside panels, the radio group's index, labels that
// are clicked and show their cursor, paint boxes drawn by their parent.
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/check_box.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/radio_group.h"
#include "ui/screen.h"
#include "ui_test_support.h"

TEST(TPanel, RightAlignedAndClientAlignedChildrenShareTheSpaceInsideTheBorder) {
    TForm form(DialogArgs());
    // DialogArgs gives a 300 by 200 client area. The right-aligned panel keeps its 110 width at
    // the right edge, 300 - 110 = 190, and takes the full height.
    TPanel options(&form, {{0, 0, 110, 10}, TAlign::alRight});
    // The trailing 5 insets children on every side, so the client-aligned picture fills 190 - 10
    // by 200 - 10 starting at (5, 5).
    TPanel logo(&form, {{0, 0, 10, 10}, TAlign::alClient, clBtnFace, 5});
    PaintBoxArgs pictureArgs;
    pictureArgs.align = TAlign::alClient;
    TPaintBox picture(&logo, pictureArgs);

    EXPECT_EQ(options.Left(), 190);
    EXPECT_EQ(options.Width(), 110);
    EXPECT_EQ(options.Height(), 200);
    EXPECT_EQ(logo.Width(), 190);
    TBounds inner = picture.Bounds();
    EXPECT_EQ(inner.left, 5);
    EXPECT_EQ(inner.top, 5);
    EXPECT_EQ(inner.width, 180);
    EXPECT_EQ(inner.height, 190);

    // Growing the form grows the client-aligned part only.
    form.SetSize(form.Width() + 100, form.Height());
    EXPECT_EQ(options.Width(), 110);
    EXPECT_EQ(logo.Width(), 290);
}

TEST(TRadioGroup, KeepsItsIndexWithinTheItemsAndFollowsClicks) {
    TForm form(DialogArgs());
    TRadioGroup group(&form, {"&Sound", {4, 20, 101, 105}, {"&Always", "Onc&e", "&Never"}});
    form.Show();
    EXPECT_EQ(group.ItemIndex(), -1);
    struct Case {
        int requested;
        int kept;
    };
    // An index past the three items leaves the index at 2, and a negative one clears it to -1.
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{7, 2}, Case{-5, -1}, Case{0, 0}}) {
        group.SetItemIndex(c.requested);
        EXPECT_EQ(group.ItemIndex(), c.kept) << c.requested;
    }
    // Each item is a child BUTTON window captioned with its text. Clicking one updates the group's
    // index and unchecks the item that was set before.
    HWND never = FindWindowExA(group.Handle(), nullptr, "BUTTON", "&Never");
    ASSERT_NE(never, nullptr);
    SendMessageA(never, BM_CLICK, 0, 0);
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(SendMessageA(FindWindowExA(group.Handle(), nullptr, "BUTTON", "&Always"), BM_GETCHECK, 0, 0),
              BST_UNCHECKED);
}

TEST(TCheckBox, TicksWhenClickedAndWhenSet) {
    TForm form(DialogArgs());
    TCheckBox box(&form, {"&Music", {20, 91, 61, 17}});
    form.Show();
    EXPECT_FALSE(box.Checked());
    SendMessageA(box.Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(box.Checked());
    box.SetChecked(false);
    EXPECT_FALSE(box.Checked());
}

TEST(TLabel, AClickReachesItsHandlerWithTheLabelAsSenderAndItsCursorShows) {
    TForm form(DialogArgs());
    TPanel panel(&form, {{0, 0, 10, 10}, TAlign::alClient});
    TControl* clicked = nullptr;
    TLabel link(&panel, {"Visit us", {10, 10, 80, 16}, true, crHandPoint, 7,
                         [&](TControl* sender) { clicked = sender; }});
    form.Show();

    // The click arrives at the parent panel as STN_CLICKED, carrying the label's window. The panel
    // hands it to the label's handler with the label as sender, and the Tag of 7 comes from the
    // label's arguments.
    SendMessageA(panel.Handle(), WM_COMMAND, MAKEWPARAM(0, STN_CLICKED), reinterpret_cast<LPARAM>(link.Handle()));
    ASSERT_EQ(clicked, &link);
    EXPECT_EQ(clicked->Tag, 7);

    // The panel handles WM_SETCURSOR for the label, returns nonzero, and sets the label's cursor.
    EXPECT_TRUE(SendMessageA(panel.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link.Handle()),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), CursorHandle(crHandPoint));
    // The screen's cursor overrides the label's while it is set.
    Screen.SetCursor(crHourGlass);
    SendMessageA(panel.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), CursorHandle(crHourGlass));
    // This reset keeps the hourglass from carrying into later tests.
    Screen.SetCursor(crDefault);
}

TEST(TPaintBox, IsPaintedByItsParentAtItsOwnOrigin) {
    TForm form(DialogArgs());
    POINT origin = {-1, -1};
    // The handler draws at 0, 0 in its own coordinates. The form paints it with the viewport
    // origin moved to the box's position, (40, 30).
    TPaintBox box(&form, {{40, 30, 100, 50}, TAlign::alNone, clBlack, TFont(), true,
                          [&](HDC dc) {
                              GetViewportOrgEx(dc, &origin);
                              RECT area = {0, 0, 100, 50};
                              FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                          }});
    form.Show();
    UpdateWindow(form.Handle());
    // Pumping gives pending paints time to run before the origin is read.
    PumpFor(50);
    EXPECT_EQ(origin.x, 40);
    EXPECT_EQ(origin.y, 30);
}
