/*
 * Checks how cSettingsZVO reads and writes its five values in a scratch registry key. Load starts
 * from the defaults 1, 0, 1, 1, 1, copies stored DWORDs unchanged, and leaves a field alone when
 * its value is missing or not four bytes; it creates no key. Save creates the key path and writes
 * every field as a DWORD, so a reload gives back the same fields.
 */
#include "settings/settings_zvo.h"

#include <gtest/gtest.h>

#include "scratch_key.h"

namespace {

constexpr const char* keyPath = "Software\\ZelvioTest Record\\Settings Record";

struct Fields {
    int32_t sound, sound3, music, detail, fullScreen;
};

// A snapshot of the five fields, in the order Fields declares them.
Fields FieldsOf(const cSettingsZVO& s) {
    return {s.Sound, s.Sound3, s.Music, s.Detail, s.FullScreen};
}

void ExpectFields(const cSettingsZVO& s, Fields want) {
    EXPECT_EQ(s.Sound, want.sound);
    EXPECT_EQ(s.Sound3, want.sound3);
    EXPECT_EQ(s.Music, want.music);
    EXPECT_EQ(s.Detail, want.detail);
    EXPECT_EQ(s.FullScreen, want.fullScreen);
}

class SettingsRecord : public ::testing::Test {
protected:
    ScratchKey key{keyPath};
};

TEST_F(SettingsRecord, FreshProfileKeepsDefaultsAndCreatesNothing) {
    cSettingsZVO settings;
    settings.Load(keyPath);
    ExpectFields(settings, {1, 0, 1, 1, 1});
    EXPECT_FALSE(key.Exists());
}

TEST_F(SettingsRecord, LoadTakesStoredValuesAsTheyAre) {
    key.SetDword("Sound", 5);
    key.SetDword("Sound3", 2);
    key.SetDword("Music", 0);
    key.SetDword("Detail", 0);
    key.SetDword("FullScreen", 0xFFFFFFFF);
    cSettingsZVO settings;
    settings.Load(keyPath);
    // 0xFFFFFFFF lands in an int32_t field as -1.
    ExpectFields(settings, {5, 2, 0, 0, -1});
}

// A value that is missing, or whose data does not fit four bytes, leaves its
// field alone; the values around it are still read.
TEST_F(SettingsRecord, UnreadableValuesKeepTheCurrentField) {
    const char longText[] = "12345";
    const uint8_t eightBytes[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    // "12345" with its terminator is six bytes and the binary value is eight, so neither fits four
    // bytes; Sound was preset to 0 to show that it stays.
    key.SetRaw("Sound", REG_SZ, longText, sizeof longText);
    key.SetRaw("Music", REG_BINARY, eightBytes, sizeof eightBytes);
    key.SetDword("Detail", 0);
    cSettingsZVO settings;
    settings.Sound = 0;
    settings.Sound3 = 2;
    settings.Music = 0;
    settings.Load(keyPath);
    // Sound3 and FullScreen are missing, so they keep the preset 2 and the default 1; Detail is
    // read as 0.
    ExpectFields(settings, {0, 2, 0, 0, 1});
}

TEST_F(SettingsRecord, SaveCreatesTheWholePathAndWritesFiveDwords) {
    cSettingsZVO settings;
    settings.Sound = 0;
    settings.Sound3 = -1;
    settings.Music = 1;
    settings.Detail = 0;
    settings.FullScreen = 7;
    settings.Save(keyPath);

    EXPECT_EQ(key.ValueCount(), 5u);
    EXPECT_EQ(key.Dword("Sound"), 0u);
    // -1 is stored as the DWORD 0xFFFFFFFF.
    EXPECT_EQ(key.Dword("Sound3"), 0xFFFFFFFFu);
    EXPECT_EQ(key.Dword("Music"), 1u);
    EXPECT_EQ(key.Dword("Detail"), 0u);
    EXPECT_EQ(key.Dword("FullScreen"), 7u);

    cSettingsZVO reloaded;
    reloaded.Load(keyPath);
    ExpectFields(reloaded, FieldsOf(settings));
}

TEST_F(SettingsRecord, SaveOverwritesEarlierValues) {
    // A string value under Sound is replaced by the DWORD of the default 1.
    key.SetRaw("Sound", REG_SZ, "on", 3);
    cSettingsZVO settings;
    settings.Save(keyPath);
    EXPECT_EQ(key.Dword("Sound"), 1u);
}

}  // namespace
