// The settings dialog over real archives and a scratch registry key: what it
// shows, what OK, Enter, Cancel, Escape and Close store, and how it lays
// itself out for the saver.
#include "settings/settings_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_manager.h"
#include "scratch_key.h"
#include "settings/settings_zvo.h"
#include "settings_archive.h"
#include "support/path.h"
#include "ui/application.h"

namespace {

// The key path joins the archive's publisher and title under Software, and the tests read the
// dialog's stored values there.
constexpr char publisher[] = "ZelvioTest Dialog";
constexpr char title[] = "Dialog Saver";
constexpr char keyPath[] = "Software\\ZelvioTest Dialog\\Dialog Saver";

// Each test gets a scratch registry key and a temp archive path; Open rebuilds the archive, the
// app manager and the dialog, and one settings object is shared across reopenings.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override { Application.Initialize(); }

    // The form goes before the app manager it was initialised with, and the archive file is
    // deleted only after the manager has let go of it.
    void TearDown() override {
        form.reset();
        appManager.reset();
        DeleteFileA(archivePath.c_str());
    }

    // Any earlier dialog is destroyed first, so a reference returned by an earlier Open must not
    // be used after the next one. Pumping messages after Show lets the window finish showing
    // before the test looks at it.
    TForm_ZelvioSettings& Open(const LayoutSpec& layout = LayoutSpec(), int dpi = designDpi) {
        form.reset();
        appManager.reset();  // lets go of the archive file
        WriteSettingsArchive(archivePath, publisher, title, layout);
        appManager = std::make_unique<cAppManZVO>(archivePath.c_str());
        form = std::make_unique<TForm_ZelvioSettings>(dpi);
        form->Init(appManager.get(), &settings);
        form->Show();
        Application.ProcessMessages();
        return *form;
    }

    // Keys reach the dialog the way the message loop delivers them.
    void PressKey(WPARAM key) {
        // While the Sound check box is on screen, the key goes to that focused control, as a
        // user's key would; when it is hidden, the form itself gets the key.
        HWND target = form->CheckBox_Sound.Visible() ? form->CheckBox_Sound.Handle() : form->Handle();
        SetFocus(target);
        PostMessageA(target, WM_KEYDOWN, key, 0);
        // An lParam of 0xC0000000 sets the previous-state and transition bits that a real key
        // release carries.
        PostMessageA(target, WM_KEYUP, key, 0xC0000000);
        Application.ProcessMessages();
    }

    // BM_CLICK makes the button act as if clicked; the pump then delivers whatever the click
    // posted.
    static void ClickButtonWindow(HWND button) {
        SendMessageA(button, BM_CLICK, 0, 0);
        Application.ProcessMessages();
    }

    ScratchKey key{keyPath};
    std::string archivePath = TempFolder() + "zv_settings_dialog_test.scr";
    std::unique_ptr<cAppManZVO> appManager;
    cSettingsZVO settings;
    // Declared last, the form is also destroyed first when the fixture goes away.
    std::unique_ptr<TForm_ZelvioSettings> form;
};

TEST_F(SettingsDialogTest, FreshProfileShowsDefaultsAndOkWritesAllFiveValues) {
    TForm_ZelvioSettings& dialog = Open();  // offers only the Sound check box
    // With no stored values, every check box starts ticked and the three-way choice starts at its
    // first item.
    EXPECT_TRUE(dialog.CheckBox_Sound.Checked());
    EXPECT_TRUE(dialog.CheckBox_Music.Checked());
    EXPECT_TRUE(dialog.CheckBox_Detail.Checked());
    EXPECT_TRUE(dialog.CheckBox_FullScreen.Checked());
    EXPECT_EQ(dialog.RadioGroup_ThreeWaySound.ItemIndex(), 0);
    EXPECT_FALSE(key.Exists()) << "showing the dialog must not write";

    dialog.Button_OK.Click();
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    // OK writes all five values, including those of options the dialog does not offer.
    EXPECT_EQ(key.ValueCount(), 5u);
    EXPECT_EQ(key.Dword("Sound"), 1u);
    EXPECT_EQ(key.Dword("Sound3"), 0u);
    EXPECT_EQ(key.Dword("Music"), 1u);
    EXPECT_EQ(key.Dword("Detail"), 1u);
    EXPECT_EQ(key.Dword("FullScreen"), 1u);
}

// Hidden options come back as they were loaded; on/off values as 0 or 1.
TEST_F(SettingsDialogTest, StoredValuesShowAndAreWrittenBackNormalised) {
    key.SetDword("Sound", 5);
    key.SetDword("Music", 0);
    key.SetDword("Sound3", 1);
    key.SetDword("Detail", 0);
    key.SetDword("FullScreen", 9);
    TForm_ZelvioSettings& dialog = Open();
    EXPECT_TRUE(dialog.CheckBox_Sound.Checked());
    EXPECT_FALSE(dialog.CheckBox_Music.Checked());
    // A stored Sound3 of 1 selects the second radio item.
    EXPECT_EQ(dialog.RadioGroup_ThreeWaySound.ItemIndex(), 1);
    EXPECT_FALSE(dialog.CheckBox_Detail.Checked());
    EXPECT_TRUE(dialog.CheckBox_FullScreen.Checked());

    dialog.Button_OK.Click();
    EXPECT_EQ(key.Dword("Sound"), 1u);
    EXPECT_EQ(key.Dword("Music"), 0u);
    EXPECT_EQ(key.Dword("Sound3"), 1u);
    EXPECT_EQ(key.Dword("Detail"), 0u);
    EXPECT_EQ(key.Dword("FullScreen"), 1u);
}

TEST_F(SettingsDialogTest, OnceShowsSelectedAndNeverIsStoredAsTwo) {
    key.SetDword("Sound3", 1);
    LayoutSpec threeWay;
    threeWay.soundMode = 3;
    TForm_ZelvioSettings& dialog = Open(threeWay);
    HWND group = dialog.RadioGroup_ThreeWaySound.Handle();
    // The radio buttons are child windows of the group and are found by their captions,
    // accelerator ampersands included.
    HWND once = FindWindowExA(group, nullptr, "Button", "Onc&e");
    HWND never = FindWindowExA(group, nullptr, "Button", "&Never");
    ASSERT_TRUE(once && never);
    EXPECT_EQ(SendMessageA(once, BM_GETCHECK, 0, 0), BST_CHECKED);

    ClickButtonWindow(never);
    // Enter reaches the default OK button, which stores Never as 2.
    PressKey(VK_RETURN);
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    EXPECT_EQ(key.Dword("Sound3"), 2u);
}

TEST_F(SettingsDialogTest, EnterSavesWhatTheUserTicked) {
    TForm_ZelvioSettings& dialog = Open();
    // The click unticks Sound, which was ticked by default, so Enter stores 0.
    ClickButtonWindow(dialog.CheckBox_Sound.Handle());
    PressKey(VK_RETURN);
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    EXPECT_EQ(key.Dword("Sound"), 0u);
    EXPECT_EQ(key.ValueCount(), 5u);
}

TEST_F(SettingsDialogTest, CancelEscapeAndCloseStoreNothing) {
    enum class Way { Cancel, Escape, SystemMenuClose };
    // Each way opens a fresh dialog and unticks Sound first, so any save would create the key. The
    // trace number is the way's position, from Cancel 0 to close 2.
    for (Way way : {Way::Cancel, Way::Escape, Way::SystemMenuClose}) {
        SCOPED_TRACE(static_cast<int>(way));
        TForm_ZelvioSettings& dialog = Open();
        ClickButtonWindow(dialog.CheckBox_Sound.Handle());
        switch (way) {
        case Way::Cancel:
            dialog.Button_Cancel.Click();
            break;
        case Way::Escape:
            PressKey(VK_ESCAPE);
            break;
        case Way::SystemMenuClose:
            // SC_CLOSE is what the system menu's Close command sends.
            SendMessageA(dialog.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            Application.ProcessMessages();
            break;
        }
        EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
        EXPECT_FALSE(key.Exists());
    }
}

TEST_F(SettingsDialogTest, UnreadableRecordGivesThePlainDialogAndOkStillSaves) {
    key.SetDword("Music", 0);
    LayoutSpec none;
    // Without a record, the dialog keeps its designed caption and size and offers no option.
    none.hasRecord = false;
    TForm_ZelvioSettings& dialog = Open(none);
    EXPECT_EQ(dialog.Caption(), "Settings");
    EXPECT_TRUE(dialog.linkLabels.empty());
    EXPECT_EQ(dialog.logo.bits, nullptr);
    EXPECT_EQ(dialog.Width(), 400);
    EXPECT_EQ(dialog.Height(), 240);
    for (TControl* option : {static_cast<TControl*>(&dialog.CheckBox_Sound), static_cast<TControl*>(&dialog.CheckBox_Music),
                             static_cast<TControl*>(&dialog.RadioGroup_ThreeWaySound),
                             static_cast<TControl*>(&dialog.CheckBox_Detail),
                             static_cast<TControl*>(&dialog.CheckBox_FullScreen)})
        EXPECT_FALSE(option->Visible());

    // The preset Music 0 is kept and Sound keeps its default 1, so OK writes the loaded values
    // even with every option hidden.
    dialog.Button_OK.Click();
    EXPECT_EQ(key.ValueCount(), 5u);
    EXPECT_EQ(key.Dword("Music"), 0u);
    EXPECT_EQ(key.Dword("Sound"), 1u);
}

TEST_F(SettingsDialogTest, CaptionLogoAndOptionsComeFromTheRecord) {
    LayoutSpec layout;
    layout.caption = "Ocean Deep Settings";
    layout.logoWidth = 300;
    layout.logoHeight = 260;
    layout.soundMode = 2;
    layout.showFullScreen = 1;
    TForm_ZelvioSettings& dialog = Open(layout);
    EXPECT_EQ(dialog.Caption(), "Ocean Deep Settings");
    ASSERT_NE(dialog.logo.bits, nullptr);
    EXPECT_EQ(dialog.PaintBox_Logo.Width(), 300);
    EXPECT_EQ(dialog.PaintBox_Logo.Height(), 260);
    EXPECT_TRUE(dialog.CheckBox_Music.Visible());
    EXPECT_FALSE(dialog.CheckBox_Detail.Visible());
    // Sound mode 2 puts Sound at 72 and Music at 91, and Detail is not offered, so Full Screen
    // takes the next place, 111, as in the arrangement table.
    EXPECT_EQ(dialog.CheckBox_FullScreen.Top(), 111);
}

// The reading stops at the logo: caption and links stay, no options are offered.
TEST_F(SettingsDialogTest, LogoThatCannotBeLoadedLeavesNoOptions) {
    LayoutSpec layout;
    layout.logoWidth = 100;
    layout.logoHeight = 50;
    layout.brokenLogo = true;
    layout.links = {{2, "zvtest:two", "Two", {0, 0, 50, 20}}};
    layout.showDetail = 1;
    TForm_ZelvioSettings& dialog = Open(layout);
    EXPECT_EQ(dialog.Caption(), "Test Saver Settings");
    EXPECT_EQ(dialog.linkLabels.size(), 1u);
    EXPECT_EQ(dialog.logo.bits, nullptr);
    // With no logo loaded, the dialog keeps the no-logo width of 400.
    EXPECT_EQ(dialog.Width(), 400);
    EXPECT_FALSE(dialog.CheckBox_Sound.Visible());
    EXPECT_FALSE(dialog.CheckBox_Detail.Visible());
}

// Other writers leave out empty texts: the designed caption stays, the label
// has no text, and the rest of the layout is read on.
TEST_F(SettingsDialogTest, RecordWithoutCaptionOrLinkTextKeepsTheLayout) {
    LayoutSpec layout;
    layout.caption.reset();
    layout.links = {{2, "zvtest:two", std::nullopt, {0, 0, 50, 20}}};
    layout.logoWidth = 100;
    layout.logoHeight = 50;
    layout.showDetail = 1;
    TForm_ZelvioSettings& dialog = Open(layout);
    EXPECT_EQ(dialog.Caption(), "Settings");
    ASSERT_EQ(dialog.linkLabels.size(), 1u);
    EXPECT_EQ(dialog.linkLabels[0]->Caption(), "");
    // linkUrls is indexed by slot number, not by label order.
    EXPECT_EQ(dialog.linkUrls[2], "zvtest:two");
    EXPECT_NE(dialog.logo.bits, nullptr);
    EXPECT_TRUE(dialog.CheckBox_Sound.Visible());
    EXPECT_TRUE(dialog.CheckBox_Detail.Visible());
}

// The paint box's colour at one point, drawn off-screen by its paint routine.
COLORREF PaintedColor(TPaintBox& box, int x, int y) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap matches the box's size, so any point inside the box can be read.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, box.Width(), box.Height());
    HGDIOBJ old = SelectObject(memory, bitmap);
    box.Paint(memory);
    COLORREF color = GetPixel(memory, x, y);
    // The old object is selected back before the bitmap is deleted, since GDI does not delete a
    // bitmap still selected into a DC.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return color;
}

TEST_F(SettingsDialogTest, PaintsTheLogoOrThePlainBackground) {
    LayoutSpec withLogo;
    withLogo.logoWidth = 40;
    withLogo.logoHeight = 30;
    TForm_ZelvioSettings& dialog = Open(withLogo);
    // RGB takes red, green and blue in that order, while logoColorRGB holds red in its bits 16 to
    // 23, as SolidBmp writes it.
    COLORREF logoColor = RGB(logoColorRGB >> 16, (logoColorRGB >> 8) & 0xFF, logoColorRGB & 0xFF);
    // 39, 29 is the bottom-right pixel of the 40 × 30 logo.
    EXPECT_EQ(PaintedColor(dialog.PaintBox_Logo, 39, 29), logoColor);

    // This Open destroys the first dialog, so only plain is used from here on. With no logo, the
    // box shows the button-face colour.
    TForm_ZelvioSettings& plain = Open();
    EXPECT_EQ(PaintedColor(plain.PaintBox_Logo, 10, 10), GetSysColor(COLOR_BTNFACE));
}

// At 200% the logo is drawn twice its size and the link areas on it grow alike.
TEST_F(SettingsDialogTest, TheLogoAndItsLinkAreasScaleWithTheDialog) {
    LayoutSpec layout;
    layout.logoWidth = 300;
    layout.logoHeight = 250;
    layout.links = {{0, "zvtest:zero", "Zero", {10, 20, 60, 40}}};
    // 192 pixels per inch is twice the 96 of the first scaling case, so every designed length
    // doubles.
    TForm_ZelvioSettings& dialog = Open(layout, 192);
    EXPECT_EQ(dialog.PaintBox_Logo.Width(), 600);
    EXPECT_EQ(dialog.PaintBox_Logo.Height(), 500);
    COLORREF logoColor = RGB(logoColorRGB >> 16, (logoColorRGB >> 8) & 0xFF, logoColorRGB & 0xFF);
    // 599, 499 is the last pixel of the doubled 600 × 500 logo.
    EXPECT_EQ(PaintedColor(dialog.PaintBox_Logo, 599, 499), logoColor);
    ASSERT_EQ(dialog.linkLabels.size(), 1u);
    TBounds link = dialog.linkLabels[0]->Bounds();
    // The paint box starts inside the panel's border of 2 × 5 pixels.
    EXPECT_EQ(link.left, 10 + 20);
    EXPECT_EQ(link.top, 10 + 40);
    // The area {10, 20, 60, 40} runs from left 10 and top 20 to right 60 and bottom 40. Doubled,
    // its left is 20 and its top 40 past the paint box, its width is (60 − 10) × 2 = 100 and its
    // height is (40 − 20) × 2 = 40.
    EXPECT_EQ(link.width, 100);
    EXPECT_EQ(link.height, 40);
}

// --- layout without an archive ---------------------------------------------

class SettingsFormTest : public ::testing::Test {
protected:
    void SetUp() override { Application.Initialize(); }
    // A dialog built without Init and without an archive, so only its designed layout is tested.
    TForm_ZelvioSettings form;
};

// Expected top of each option control, or -1 where it is hidden.
struct ArrangeCase {
    // Mode 0 offers no sound control, 1 the Sound check box, 2 Sound and Music, and 3 the
    // three-way radio group.
    uint8_t soundMode;
    int32_t showDetail, showFullScreen;
    int sound, music, radio, detail, fullScreen;
};

// Offered controls stack from 72. Check boxes follow at 91, 111 and 130, and after the radio group
// the next control sits at 152, then 171. For example, mode 2 with both flags puts Sound at 72,
// Music at 91, Detail at 111 and Full Screen at 130.
const ArrangeCase arrangeCases[] = {
    {0, 0, 0, -1, -1, -1, -1, -1},   {0, 1, 0, -1, -1, -1, 72, -1},  {0, 0, 1, -1, -1, -1, -1, 72},
    {0, 1, 1, -1, -1, -1, 72, 91},   {1, 0, 0, 72, -1, -1, -1, -1},  {1, 1, 0, 72, -1, -1, 91, -1},
    {1, 0, 1, 72, -1, -1, -1, 91},   {1, 1, 1, 72, -1, -1, 91, 111}, {2, 0, 0, 72, 91, -1, -1, -1},
    {2, 1, 0, 72, 91, -1, 111, -1},  {2, 0, 1, 72, 91, -1, -1, 111}, {2, 1, 1, 72, 91, -1, 111, 130},
    {3, 0, 0, -1, -1, 72, -1, -1},   {3, 1, 0, -1, -1, 72, 152, -1}, {3, 0, 1, -1, -1, 72, -1, 152},
    {3, 1, 1, -1, -1, 72, 152, 171},
};

TEST_F(SettingsFormTest, ArrangeOptionsShowsEnablesAndStacksTheOfferedControls) {
    for (const ArrangeCase& c : arrangeCases) {
        SCOPED_TRACE(testing::Message() << "sound mode " << int(c.soundMode) << ", detail "
                                        << c.showDetail << ", full screen " << c.showFullScreen);
        // A fresh dialog per case, so no arrangement carries over from the previous one.
        TForm_ZelvioSettings dialog;
        dialog.soundMode = c.soundMode;
        dialog.showDetail = c.showDetail;
        dialog.showFullScreen = c.showFullScreen;
        dialog.ArrangeOptions();
        auto expect = [](const char* name, TWinControl& control, int top) {
            SCOPED_TRACE(name);
            EXPECT_EQ(control.Visible(), top >= 0);
            // Hidden controls must also be disabled, and shown ones enabled.
            EXPECT_EQ(IsWindowEnabled(control.Handle()) != 0, top >= 0);
            if (top >= 0) {
                EXPECT_EQ(control.Top(), top);
            }
        };
        expect("Sound", dialog.CheckBox_Sound, c.sound);
        expect("Music", dialog.CheckBox_Music, c.music);
        expect("three-way sound", dialog.RadioGroup_ThreeWaySound, c.radio);
        expect("Detail", dialog.CheckBox_Detail, c.detail);
        expect("Full Screen", dialog.CheckBox_FullScreen, c.fullScreen);
    }
}

TEST_F(SettingsFormTest, FitToLogoSizesTheWindow) {
    struct Case {
        int logoWidth, logoHeight;
        int width, height;  // outer size of the window; 0: the paint box is the logo's size
    };
    const Case cases[] = {
        {0, 0, 400, 240},     // no logo
        {100, 50, 200, 240},  // both minimums apply (Windows may keep a wider least size)
        {0, 50, 400, 240},    // a picture without width counts as none
        {640, 480, 0, 0},     // large: the paint box is exactly the logo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "logo " << c.logoWidth << " x " << c.logoHeight);
        TForm_ZelvioSettings dialog;
        // Here FitToLogo is driven only by the header's width and height; no picture bits are set.
        dialog.logo.header.biWidth = c.logoWidth;
        dialog.logo.header.biHeight = c.logoHeight;
        dialog.FitToLogo();
        // The width gets up to 100 pixels of slack, while the height must match exactly.
        if (c.width) {
            EXPECT_GE(dialog.Width(), c.width);
            EXPECT_LT(dialog.Width(), c.width + 100);
            EXPECT_EQ(dialog.Height(), c.height);
        } else {
            EXPECT_EQ(dialog.PaintBox_Logo.Width(), c.logoWidth);
            EXPECT_EQ(dialog.PaintBox_Logo.Height(), c.logoHeight);
        }
    }
}

int FontHeight(HWND control) {
    LOGFONTA font = {};
    // A negative lfHeight is a character height in pixels: -11 at 96 pixels per inch.
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

TEST_F(SettingsFormTest, ADenserScreenScalesTheDesignedLengthsAndTheFonts) {
    struct Case {
        int dpi;
        int clientWidth, clientHeight;
        TBounds ok;
        int optionsLeft;
        int fontHeight;
        int radio, detail, fullScreen;  // tops with the three-way choice and both flags
    };
    // Lengths scale by dpi/96 and are rounded. The client area of 520 × 220 becomes 780 × 330 at
    // 144, the font of -11 becomes -17 (from -16.5), and Full Screen's top of 171 becomes 257
    // (from 256.5).
    const Case cases[] = {
        {96, 520, 220, {8, 8, 86, 25}, 410, -11, 72, 152, 171},
        {144, 780, 330, {12, 12, 129, 38}, 615, -17, 108, 228, 257},
        {192, 1040, 440, {16, 16, 172, 50}, 820, -22, 144, 304, 342},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " pixels per inch");
        TForm_ZelvioSettings dialog(c.dpi);
        RECT client;
        GetClientRect(dialog.Handle(), &client);
        EXPECT_EQ(client.right, c.clientWidth);
        EXPECT_EQ(client.bottom, c.clientHeight);
        TBounds ok = dialog.Button_OK.Bounds();
        EXPECT_EQ(ok.left, c.ok.left);
        EXPECT_EQ(ok.top, c.ok.top);
        EXPECT_EQ(ok.width, c.ok.width);
        EXPECT_EQ(ok.height, c.ok.height);
        EXPECT_EQ(dialog.Panel_Options.Left(), c.optionsLeft);
        // The radio group's first child is one of its radio buttons, so the buttons' own font is
        // checked too.
        for (HWND control : {dialog.Button_OK.Handle(), dialog.CheckBox_Detail.Handle(),
                             GetWindow(dialog.RadioGroup_ThreeWaySound.Handle(), GW_CHILD)})
            EXPECT_EQ(FontHeight(control), c.fontHeight);

        dialog.soundMode = 3;
        dialog.showDetail = 1;
        dialog.showFullScreen = 1;
        dialog.ArrangeOptions();
        EXPECT_EQ(dialog.RadioGroup_ThreeWaySound.Top(), c.radio);
        EXPECT_EQ(dialog.CheckBox_Detail.Top(), c.detail);
        EXPECT_EQ(dialog.CheckBox_FullScreen.Top(), c.fullScreen);
    }
}

TEST_F(SettingsFormTest, HasTheDesignedFrameLayoutAndTabOrder) {
    EXPECT_EQ(form.Caption(), "Settings");
    RECT client;
    GetClientRect(form.Handle(), &client);
    // The default client area is 520 × 220.
    EXPECT_EQ(client.right, 520);
    EXPECT_EQ(client.bottom, 220);
    LONG style = GetWindowLongA(form.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    // A dialog frame with a system menu but no minimise box, maximise box or sizing border.
    EXPECT_TRUE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    // Centred on the screen.
    EXPECT_NEAR(form.Left() + form.Width() / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR(form.Top() + form.Height() / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

    TBounds paintBox = form.PaintBox_Logo.Bounds();
    EXPECT_EQ(paintBox.left, 5);
    EXPECT_EQ(paintBox.top, 5);
    // The paint box fills the client height less a 5-pixel margin at top and bottom: 220 − 2 × 5 =
    // 210. The options panel starts at 5 + 400 + 5 = 410.
    EXPECT_EQ(paintBox.width, 400);
    EXPECT_EQ(paintBox.height, 210);
    EXPECT_EQ(form.Panel_Options.Left(), 410);
    EXPECT_TRUE(form.Button_OK.IsDefault());
    EXPECT_TRUE(form.Button_Cancel.IsCancel());
    EXPECT_FALSE(form.RadioGroup_ThreeWaySound.Visible());

    // Tab order inside the options panel follows the design.
    const TWinControl* tabOrder[] = {&form.Button_OK,      &form.Button_Cancel,   &form.RadioGroup_ThreeWaySound,
                                     &form.CheckBox_Sound, &form.CheckBox_Music,  &form.CheckBox_Detail,
                                     &form.CheckBox_FullScreen};
    // The panel's children in window order, from GW_CHILD onward, give the tab order.
    HWND child = GetWindow(form.Panel_Options.Handle(), GW_CHILD);
    for (const TWinControl* control : tabOrder) {
        EXPECT_EQ(child, control->Handle());
        child = GetWindow(child, GW_HWNDNEXT);
    }
}

}  // namespace
