// Registry references against a real key under HKEY_LOCAL_MACHINE (the test
// prefix's registry under Wine), removed again afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include "pak/pak_movie.h"
#include "pak/pak_settings.h"
#include "pak/registry_reference.h"
#include "pak_test_support.h"

namespace {

// The key that SetUp creates and TearDown removes with its whole tree; no test creates
// "ZelvioPakTestNone", so references to that key find no key at all.
const char* const keyPath = "Software\\ZelvioPakTest";

class RegistryKeyTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        HKEY key;
        // RegCreateKeyExA also opens a key that already exists, and ASSERT_EQ stops SetUp before
        // any value is written if the key cannot be had.
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        SetValue(key, "Target", "C:\\Installed\\Ocean\\ocean.exe");
        SetValue(key, "Site", "http://example.com/site");
        RegCloseKey(key);
    }
    void TearDown() override {
        // Deleting the whole tree removes both values with the key, so each test starts from the
        // two values that SetUp writes.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, keyPath);
        ScratchTest::TearDown();
    }
    static void SetValue(HKEY key, const char* name, const char* text) {
        // The length counts the terminating NUL, so "Site" stores 24 bytes for its 23 characters.
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(strlen(text) + 1));
    }
};

TEST_F(RegistryKeyTest, ReadsTheNamedValue) {
    char out[300];
    // Both "REGISTRY" and "registry" are accepted; a missing value in an existing key still
    // returns true but gives the fallback, while a missing key returns false and also writes the
    // fallback.
    EXPECT_TRUE(ResolveRegistryReference("<REGISTRY,Software\\ZelvioPakTest,Target>", "fb", out, sizeof out));
    EXPECT_STREQ(out, "C:\\Installed\\Ocean\\ocean.exe");
    EXPECT_TRUE(ResolveRegistryReference("<registry,Software\\ZelvioPakTest,Missing>", "fb", out, sizeof out));
    EXPECT_STREQ(out, "fb");
    EXPECT_FALSE(ResolveRegistryReference("<registry,Software\\ZelvioPakTestNone,Target>", "fb", out, sizeof out));
    EXPECT_STREQ(out, "fb");
}

// Movie 1's reference resolves, while movie 2's names no key, so its launch action falls back to
// none and its target keeps the raw reference text; of the links, only the one whose value exists
// gets an address.
TEST_F(RegistryKeyTest, RecordsResolveTargetsAndAddresses) {
    std::string path = PathOf("registry.pak");
    {
        cPakFile pak(path, false, 1, 2, readWrite);
        for (auto [id, target] : {std::pair{1, "<registry,Software\\ZelvioPakTest,Target>"},
                                  std::pair{2, "<registry,Software\\ZelvioPakTestNone,Target>"}}) {
            cPakMovie movie(pak, false, id);
            movie.SetKeyAction(keyActionLaunch);
            movie.SetLaunchTarget(target);
            movie.Store();
        }
        cPakSettingsZVO settings(pak, false);
        settings.SetLink(0, "<registry,Software\\ZelvioPakTest,Site>", "", PakLinkRect{});
        settings.SetLink(1, "<registry,Software\\ZelvioPakTest,Missing>", "", PakLinkRect{});
        settings.SetLink(2, "<registry,Software\\ZelvioPakTestNone,Site>", "", PakLinkRect{});
        settings.Store();
    }
    // The inner block has already destroyed the writing archive, so this read-only open sees what
    // Store wrote.
    cPakFile pak(path, true, 0, 0, fileAccessRead);
    cPakMovie resolved(pak, true, 1);
    EXPECT_EQ(resolved.KeyAction(), keyActionLaunch);
    EXPECT_STREQ(resolved.ResolvedTarget(), "C:\\Installed\\Ocean\\ocean.exe");
    cPakMovie unresolved(pak, true, 2);
    EXPECT_EQ(unresolved.KeyAction(), keyActionNone);
    EXPECT_STREQ(unresolved.ResolvedTarget(), "<registry,Software\\ZelvioPakTestNone,Target>");

    cPakSettingsZVO settings(pak, true);
    EXPECT_STREQ(settings.Address(0), "http://example.com/site");
    EXPECT_STREQ(settings.Address(1), "");
    EXPECT_STREQ(settings.Address(2), "");
}

}  // namespace
