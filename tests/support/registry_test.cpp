#include <gtest/gtest.h>

#include <cstring>

#include "support/registry.h"

namespace {

// A key that exists nowhere: every platform gives the defaults.
constexpr const char* missingKey = "Software\\ZelvioSaverTests\\NoSuchKey";

TEST(RegistryWithoutKey, ReadsGiveDefaultsAndWritesFail) {
    cRegistry registry;
    EXPECT_FALSE(registry.Open(RegistryRoot::CurrentUser, missingKey, nullptr));
    EXPECT_EQ(registry.hKey, nullptr);
    EXPECT_EQ(registry.ReadInt("Sound", 7), 7);
    EXPECT_FALSE(registry.WriteInt("Sound", 1));
    // cRegistry leaves the destination alone when no key is open.
    char text[16] = "untouched";
    EXPECT_EQ(registry.ReadString("ProgramDir", "default", sizeof text, text), 0u);
    EXPECT_STREQ(text, "untouched");
    registry.Close();
    EXPECT_EQ(registry.hKey, nullptr);
}

TEST(RegistryWithoutKey, cRegCopiesTheDefaultEvenWithoutKey) {
    cReg reg;
    EXPECT_FALSE(reg.Open(RegistryRoot::CurrentUser, missingKey, ""));
    EXPECT_EQ(reg.ReadInt("ScreenSaveUsePassword", -3), -3);
    char text[8] = "stale";
    EXPECT_EQ(reg.ReadString(text, sizeof text, "0", "ScreenSaveUsePassword"), 0u);
    EXPECT_STREQ(text, "0");
    // A default longer than the buffer is cut, never written beyond it.
    EXPECT_EQ(reg.ReadString(text, sizeof text, "a much longer default", "x"), 0u);
    EXPECT_STREQ(text, "a much ");
    reg.Close();
}

TEST(RegistryWithoutKey, KeyPathsTooLongForTheirBufferOpenNothing) {
    std::string longPath = "Software\\" + std::string(250, 'k');
    cRegistry registry;
    EXPECT_FALSE(registry.Create(RegistryRoot::CurrentUser, longPath.c_str(), nullptr));
    EXPECT_EQ(registry.hKey, nullptr);
}

}  // namespace
