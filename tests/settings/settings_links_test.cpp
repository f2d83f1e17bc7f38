// The link areas over the logo: which slots get a label, where it lies, and
// what a click does with a working and with a failing web browser.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_manager.h"
#include "message_box_catcher.h"
#include "scratch_key.h"
#include "settings/settings_dialog.h"
#include "settings/settings_zvo.h"
#include "settings_archive.h"
#include "support/error_codes.h"
#include "support/path.h"
#include "ui/application.h"

namespace {

constexpr char publisher[] = "ZelvioTest Links";
constexpr char title[] = "Link Saver";
// The class name that ".htm" points to while a test runs; its open command decides which program
// opens a link.
constexpr char browserClass[] = "ZvSettingsTestPage";
// No shell association opens this scheme, so the browser of ".htm" pages must.
constexpr char slot0Address[] = "zvtest:publisher";
constexpr char slot3Address[] = "zvtest:player";

// Returns an empty string when the file cannot be opened.
std::string ReadWholeFile(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[1024];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
        std::fclose(file);
    }
    return text;
}

// Points ".htm" pages at a browser of the test's choice and puts the
// prefix's own association back afterwards.
class HtmBrowser {
public:
    HtmBrowser() {
        char value[MAX_PATH] = {};
        LONG size = sizeof value;
        // size goes both ways: in, it is the buffer size; out, it is the length of the value read.
        hadClass_ = RegQueryValueA(HKEY_CLASSES_ROOT, ".htm", value, &size) == ERROR_SUCCESS;
        oldClass_ = value;
        // The length passed leaves out the terminating null.
        RegSetValueA(HKEY_CLASSES_ROOT, ".htm", REG_SZ, browserClass, sizeof browserClass - 1);
    }
    ~HtmBrowser() {
        // The class's whole tree, open command included, goes first. Then ".htm" gets its earlier
        // value back, or is removed when it had none.
        RegDeleteTreeA(HKEY_CLASSES_ROOT, browserClass);
        if (hadClass_)
            RegSetValueA(HKEY_CLASSES_ROOT, ".htm", REG_SZ, oldClass_.c_str(), DWORD(oldClass_.size()));
        else
            RegDeleteKeyA(HKEY_CLASSES_ROOT, ".htm");
    }
    void SetOpenCommand(const std::string& command) {
        std::string key = std::string(browserClass) + "\\shell\\open\\command";
        // The shell replaces %1 with the address being opened.
        RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, command.c_str(), DWORD(command.size()));
    }

private:
    bool hadClass_ = false;
    std::string oldClass_;
};

class SettingsLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application.Initialize();
        // The old log is removed so that BrowserCommandLine waits for a new one. The variable is
        // set in this process, so a browser started from it inherits it.
        DeleteFileA(browserLog.c_str());
        SetEnvironmentVariableA("ZV_FAKE_BROWSER_LOG", browserLog.c_str());

        LayoutSpec layout;
        layout.logoWidth = 320;
        layout.logoHeight = 300;
        // Slot 0 has an address but empty text, slot 1 has text but no address, slot 2 has no
        // entry, and slot 3 has both.
        layout.links = {
            {0, slot0Address, "", {0, 0, 320, 240}},
            {1, "", "No address, no label", {0, 250, 100, 270}},
            {3, slot3Address, "Get the player", {99, 266, 203, 287}},
        };
        WriteSettingsArchive(archivePath, publisher, title, layout);
        appManager = std::make_unique<cAppManZVO>(archivePath.c_str());
        form = std::make_unique<TForm_ZelvioSettings>();
        form->Init(appManager.get(), &settings);
        form->Show();
        Application.ProcessMessages();
    }

    void TearDown() override {
        form.reset();
        appManager.reset();
        DeleteFileA(archivePath.c_str());
        DeleteFileA(browserLog.c_str());
        SetEnvironmentVariableA("ZV_FAKE_BROWSER_LOG", nullptr);
    }

    // Labels carry their slot in Tag; a missing slot throws, which fails the test with the slot's
    // number.
    TLabel& LabelOfSlot(int slot) {
        for (auto& label : form->linkLabels)
            if (label->Tag == slot) return *label;
        throw std::runtime_error("no label for slot " + std::to_string(slot));
    }

    // A click as the mouse gives it.
    static void ClickOn(TLabel& label) {
        // Button down, then up, at 2, 2 inside the label, as a mouse click would send them.
        SendMessageA(label.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageA(label.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        Application.ProcessMessages();
    }

    // The fake browser's command line, once it has written it.
    std::string BrowserCommandLine() {
        // Polls for the log up to 300 times, 100 ms apart, about 30 seconds in all; if the log
        // never appears, the text read is empty.
        for (int tries = 0; tries < 300 && GetFileAttributesA(browserLog.c_str()) == INVALID_FILE_ATTRIBUTES; ++tries)
            Sleep(100);
        return ReadWholeFile(browserLog);
    }

    ScratchKey key{"Software\\ZelvioTest Links\\Link Saver"};
    // As a member, the ".htm" redirect is made before SetUp and undone after TearDown.
    HtmBrowser htm;
    std::string archivePath = TempFolder() + "zv_settings_links_test.scr";
    std::string browserLog = TempFolder() + "zv_settings_browser.log";
    std::unique_ptr<cAppManZVO> appManager;
    cSettingsZVO settings;
    std::unique_ptr<TForm_ZelvioSettings> form;
};

TEST_F(SettingsLinksTest, OnlySlotsWithAnAddressGetALabelOverTheirArea) {
    // Slot 1 has no address and slot 2 no entry, so only slots 0 and 3 get labels.
    ASSERT_EQ(form->linkLabels.size(), 2u);
    EXPECT_EQ(form->linkUrls[0], slot0Address);
    EXPECT_EQ(form->linkUrls[1], "");
    EXPECT_EQ(form->linkUrls[3], slot3Address);

    struct Expected {
        int slot;
        const char* caption;
        TBounds bounds;  // on Panel_Logo: the area moved by the paint box's 5, 5
    };
    const Expected expected[] = {
        {0, "", {5, 5, 320, 240}},
        {3, "Get the player", {104, 271, 104, 21}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.slot);
        TLabel& label = LabelOfSlot(e.slot);
        EXPECT_EQ(label.Caption(), e.caption);
        EXPECT_EQ(label.Parent(), &form->Panel_Logo);
        EXPECT_EQ(label.Cursor, crHandPoint);
        EXPECT_EQ(label.Left(), e.bounds.left);
        EXPECT_EQ(label.Top(), e.bounds.top);
        EXPECT_EQ(label.Width(), e.bounds.width);
        EXPECT_EQ(label.Height(), e.bounds.height);
    }
}

TEST_F(SettingsLinksTest, ClickOpensTheSlotsAddressInTheBrowser) {
    const std::string browser = "\"" ZV_FAKE_BROWSER "\"";
    htm.SetOpenCommand(browser + " \"%1\"");
    ClickOn(LabelOfSlot(3));
    // The whole command line is compared, the quoted address included.
    EXPECT_EQ(BrowserCommandLine(), browser + "  \"" + slot3Address + "\"");
}

TEST_F(SettingsLinksTest, FailingBrowserShowsTheErrorBoxAndTheDialogStays) {
    // The open command names a program that does not exist, so opening the address fails.
    htm.SetOpenCommand("\"Z:\\nonexistent\\zv_no_browser.exe\" \"%1\"");
    MessageBoxCatcher box;
    ClickOn(LabelOfSlot(0));
    ASSERT_TRUE(box.Seen());
    EXPECT_EQ(box.Title(), "Error");
    // The box belongs to the dialog, which stays on screen afterwards.
    EXPECT_EQ(box.Owner(), form->Handle());
    EXPECT_EQ(box.Text(),
              std::string("An error occurred while opening web site in default browser. Your computer may "
                          "not be configured for Internet access. ") +
                  ErrorText(sysFileNotFound) + " " + slot0Address);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

}  // namespace
