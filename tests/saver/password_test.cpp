// The screensaver password of the older family: the registry switch, and the
// two libraries, played by fakes that the test places in the system folder.
#include <gtest/gtest.h>

#include <optional>

#include "saver/desktop_integration.h"
#include "saver/desktop_test_support.h"

namespace {

constexpr char desktopKey[] = "Control Panel\\Desktop";

struct ProtectionCase {
    std::optional<std::string> isSecure;
    std::optional<DWORD> usePassword;
    bool expected;
};

}  // namespace

TEST(IsPasswordProtected, FollowsEitherRegistrySwitch) {
    RegistryValueGuard isSecure(HKEY_CURRENT_USER, desktopKey, "ScreenSaverIsSecure");
    RegistryValueGuard usePassword(HKEY_CURRENT_USER, desktopKey, "ScreenSaveUsePassword");
    const ProtectionCase cases[] = {
        {std::nullopt, std::nullopt, false},
        {"0", 0u, false},
        {"1", std::nullopt, true},
        {"1", 0u, true},
        {"00", std::nullopt, true},  // anything but exactly "0"
        {std::nullopt, 1u, true},
        {"0", 1u, true},
    };
    for (const ProtectionCase& c : cases) {
        if (c.isSecure) isSecure.SetString(*c.isSecure); else isSecure.Delete();
        if (c.usePassword) usePassword.SetDword(*c.usePassword); else usePassword.Delete();
        EXPECT_EQ(IsPasswordProtected(), c.expected)
            << "ScreenSaverIsSecure " << c.isSecure.value_or("absent") << ", ScreenSaveUsePassword "
            << (c.usePassword ? std::to_string(*c.usePassword) : "absent");
    }
}

class VerifyPasswordTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = CreateTestWindow(WS_POPUP, 20, 20);
        SetEnvironmentVariableA("ZV_FAKE_PASSWORD_CALL", nullptr);
    }
    void TearDown() override {
        DestroyWindow(window);
        SetEnvironmentVariableA("ZV_FAKE_PASSWORD_ANSWER", nullptr);
    }

    static void Answer(const char* answer) { SetEnvironmentVariableA("ZV_FAKE_PASSWORD_ANSWER", answer); }

    static int CursorCount() {
        int count = ShowCursor(FALSE) + 1;
        ShowCursor(TRUE);
        return count;
    }

    HWND window = nullptr;
};

TEST_F(VerifyPasswordTest, ReportsTheLibrarysAnswerWithTheCursorShownDuringTheCall) {
    FileSwap library(ZV_FAKE_PASSWORD_CPL, SystemFolderFile("password.cpl"));
    const int cursorCount = CursorCount();

    Answer("1");
    EXPECT_NE(VerifyPassword(window), 0);
    EXPECT_EQ(Environment("ZV_FAKE_PASSWORD_CALL"), HandleText(window) + " " + std::to_string(cursorCount + 1));
    EXPECT_EQ(CursorCount(), cursorCount);

    Answer("0");
    EXPECT_EQ(VerifyPassword(window), 0);
    EXPECT_EQ(CursorCount(), cursorCount);
    EXPECT_EQ(GetModuleHandleA("PASSWORD.CPL"), nullptr) << "the library stays loaded";
}

TEST_F(VerifyPasswordTest, WithoutTheLibraryInTheSystemFolderThePasswordIsAccepted) {
    // A copy that refuses, beside the executable, must not be loaded.
    FileSwap planted(ZV_FAKE_PASSWORD_CPL, ExecutableFolder() + "PASSWORD.CPL");
    Answer("0");
    EXPECT_NE(VerifyPassword(window), 0);
    EXPECT_EQ(Environment("ZV_FAKE_PASSWORD_CALL"), std::nullopt);
}

TEST(ChangePassword, CallsTheProviderLibraryForTheScreenSaver) {
    HWND parent = CreateTestWindow(WS_POPUP, 20, 20);
    SetEnvironmentVariableA("ZV_FAKE_MPR_CALL", nullptr);
    {
        // Wine has a built-in MPR.DLL of its own, which it prefers to the file.
        // (Its per-program overrides are read once, at process start.)
        RegistryValueGuard preferFile(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides", "mpr");
        preferFile.SetString("native");
        FileSwap library(ZV_FAKE_MPR_DLL, SystemFolderFile("mpr.dll"));
        ChangePassword(parent);
    }
    char nullPointer[32];
    std::snprintf(nullPointer, sizeof nullPointer, "%p", static_cast<void*>(nullptr));
    EXPECT_EQ(Environment("ZV_FAKE_MPR_CALL"), "SCRSAVE|" + HandleText(parent) + "|0|" + nullPointer);
    DestroyWindow(parent);
}
