// The secure-desktop questions in each Windows family. Wine reads its Windows
// version once per process, so a probe program answers them in a process of
// its own, started under the version that Wine's per-program setting names.
#include <gtest/gtest.h>

#include "saver/desktop_test_support.h"

namespace {

constexpr char desktopKey[] = "Control Panel\\Desktop";
constexpr char probeVersionKey[] = "Software\\Wine\\AppDefaults\\desktop_probe.exe";

struct Answers {
    bool desktopActive;
    bool mayOfferKeys;
    bool operator==(const Answers& other) const {
        return desktopActive == other.desktopActive && mayOfferKeys == other.mayOfferKeys;
    }
};

std::ostream& operator<<(std::ostream& out, const Answers& answers) {
    return out << "{desktop active " << answers.desktopActive << ", may offer keys " << answers.mayOfferKeys << "}";
}

struct FamilyCase {
    const char* wineVersion;
    bool passwordProtected;
    bool screenSaverRunning;  // the system flag (NT 5 and later) or the "screen-saver" desktop (NT 4)
    Answers expected;
};

class SaverDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &wasRunning, 0);
        isSecure.Delete();
    }
    void TearDown() override { SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, wasRunning, nullptr, 0); }

    Answers AskProbe(const FamilyCase& c) {
        version.SetString(c.wineVersion);
        usePassword.SetDword(c.passwordProtected ? 1 : 0);
        SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, c.screenSaverRunning, nullptr, 0);
        HDESK desktop = nullptr;
        if (c.screenSaverRunning)
            desktop = CreateDesktopA("screen-saver", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        int exitCode = RunAndWait("\"" ZV_DESKTOP_PROBE "\"");
        if (desktop) CloseDesktop(desktop);
        EXPECT_GE(exitCode, 0) << "the probe did not start";
        return {(exitCode & 1) != 0, (exitCode & 2) != 0};
    }

    BOOL wasRunning = FALSE;
    RegistryValueGuard version{HKEY_CURRENT_USER, probeVersionKey, "Version"};
    RegistryValueGuard isSecure{HKEY_CURRENT_USER, desktopKey, "ScreenSaverIsSecure"};
    RegistryValueGuard usePassword{HKEY_CURRENT_USER, desktopKey, "ScreenSaveUsePassword"};
};

}  // namespace

TEST_F(SaverDesktopTest, KeysReachTheMovieUnlessAProtectedSaverOwnsTheSecureDesktop) {
    const FamilyCase cases[] = {
        // The older family has no secure desktop; only the password keeps keys away.
        {"win98", false, true, {false, true}},
        {"win98", true, true, {false, false}},
        // NT before 5: the "screen-saver" desktop alone decides.
        {"nt40", true, false, {false, true}},
        {"nt40", false, true, {true, false}},
        // NT 5 and later: both the running flag and the password.
        {"win7", true, false, {false, true}},
        {"win7", false, true, {true, true}},
        {"win7", true, true, {true, false}},
    };
    for (const FamilyCase& c : cases)
        EXPECT_EQ(AskProbe(c), c.expected) << c.wineVersion << ", password " << c.passwordProtected
                                           << ", screen saver running " << c.screenSaverRunning;
}
