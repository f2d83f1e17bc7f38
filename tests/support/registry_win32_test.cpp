/*
 * Tests cRegistry, cReg and ReadDefaultValue against the real Windows registry, starting each test
 * from a freshly created test key under HKEY_CURRENT_USER. Results are read back with RegGetValueA
 * or through the wrappers' own handles. cRegistry and cReg open the same keys but take their
 * ReadString arguments in different orders. TearDown closes every handle and then removes the test
 * tree under both HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/process.h"
#include "support/registry.h"

namespace {

// Every key the tests make lies under this root, so deleting its tree removes them all.
constexpr const char* testRoot = "Software\\ZelvioSaverTests";
constexpr const char* testKey = "Software\\ZelvioSaverTests\\Registry";

// Values are planted with the plain Windows calls, so that the wrappers are
// checked against the registry itself; everything goes again afterwards.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A tree left by an earlier run that stopped part-way is removed first, so no old value
        // gets read back.
        RegDeleteTreeA(HKEY_CURRENT_USER, testRoot);
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, testKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        // The wrappers' handles are closed before their keys are deleted.
        registry.Close();
        reg.Close();
        RegCloseKey(key_);
        RegDeleteTreeA(HKEY_CURRENT_USER, testRoot);
        // Only the rights test writes under HKEY_LOCAL_MACHINE; the return value is ignored, so a
        // tree that does not exist fails nothing.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, testRoot);
    }

    // Exactly data.size() bytes are stored, so a string's terminating zero is stored only when
    // data contains it.
    void Plant(const char* name, DWORD type, const std::string& data) {
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }

    HKEY key_ = nullptr;
    cRegistry registry;
    cReg reg;
};

TEST_F(RegistryTest, CreateWritesIntegersThatReadBack) {
    // The subkey is joined to the root, and Create makes both levels of New\\Deeper.
    ASSERT_TRUE(registry.Create(RegistryRoot::CurrentUser, testRoot, "New\\Deeper"));
    EXPECT_TRUE(registry.WriteInt("Detail", -2));
    EXPECT_EQ(registry.ReadInt("Detail", 9), -2);
    EXPECT_EQ(registry.ReadInt("Missing", 9), 9);
    registry.Close();

    DWORD type = 0, value = 0, size = sizeof value;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, "Software\\ZelvioSaverTests\\New\\Deeper", "Detail",
                           RRF_RT_ANY, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // The -2 was stored as a REG_DWORD, whose bits read as unsigned give 0xFFFFFFFE.
    EXPECT_EQ(value, 0xFFFFFFFEu);
}

// The type of a value is ignored: its first four bytes are the integer.
TEST_F(RegistryTest, ReadIntTakesExactlyFourBytesOfAnyType) {
    Plant("Text3", REG_SZ, std::string("123", 4));
    Plant("Text4", REG_SZ, std::string("1234", 5));
    Plant("Short", REG_BINARY, std::string("\x01\x02", 2));
    Plant("Binary", REG_BINARY, std::string("\x78\x56\x34\x12", 4));
    ASSERT_TRUE(registry.Open(RegistryRoot::CurrentUser, testKey, nullptr));
    // "123" with its zero is the four bytes 0x31 0x32 0x33 0x00, read little-endian as 0x00333231
    // = 3355185.
    EXPECT_EQ(registry.ReadInt("Text3", -1), 3355185);
    // Five bytes and two bytes are both refused: the size must be exactly four.
    EXPECT_EQ(registry.ReadInt("Text4", -1), -1);
    EXPECT_EQ(registry.ReadInt("Short", -1), -1);
    // The bytes 78 56 34 12, read little-endian, give 0x12345678.
    EXPECT_EQ(registry.ReadInt("Binary", -1), 0x12345678);
    ASSERT_TRUE(reg.Open(RegistryRoot::CurrentUser, testRoot, "Registry"));
    // cReg takes root and subkey separately but reads the integer the same way.
    EXPECT_EQ(reg.ReadInt("Text3", -1), 3355185);
}

TEST_F(RegistryTest, ReadStringStoresTheTextOrCopiesTheDefault) {
    Plant("ProgramDir", REG_SZ, std::string("C:\\Saver\\Work", 14));
    Plant("Long", REG_SZ, std::string(299, 'L') + '\0');
    Plant("Unended", REG_BINARY, "abc");
    ASSERT_TRUE(registry.Open(RegistryRoot::CurrentUser, testRoot, "Registry"));

    char text[260] = "stale";
    // The count includes the terminating zero: 13 characters plus one gives 14.
    EXPECT_EQ(registry.ReadString("ProgramDir", "default", sizeof text, text), 14u);
    EXPECT_STREQ(text, "C:\\Saver\\Work");
    // 300 bytes do not fit into 260, so the default is copied and 0 is returned.
    EXPECT_EQ(registry.ReadString("Long", "default", sizeof text, text), 0u);
    EXPECT_STREQ(text, "default");
    EXPECT_EQ(registry.ReadString("Missing", "other", sizeof text, text), 0u);
    EXPECT_STREQ(text, "other");
    // Data without its zero gets one.
    EXPECT_EQ(registry.ReadString("Unended", "default", sizeof text, text), 4u);
    EXPECT_STREQ(text, "abc");
    char tight[3] = "xx";
    // "abc" needs 4 bytes once its zero is added, more than the 3 in tight, so the default is
    // used.
    EXPECT_EQ(registry.ReadString("Unended", "d", sizeof tight, tight), 0u);
    EXPECT_STREQ(tight, "d");
}

// The application manager reads "ProgramDir" into the buffer that holds its
// default: a value that does not fit must leave that default whole.
TEST_F(RegistryTest, ReadStringIntoItsOwnDefault) {
    Plant("Long", REG_SZ, std::string(299, 'L') + '\0');
    Plant("ProgramDir", REG_SZ, std::string("D:\\Work", 8));
    ASSERT_TRUE(registry.Open(RegistryRoot::CurrentUser, testKey, nullptr));
    char folder[260] = "C:\\Temp\\";
    EXPECT_EQ(registry.ReadString("Long", folder, sizeof folder, folder), 0u);
    EXPECT_STREQ(folder, "C:\\Temp\\");
    EXPECT_EQ(registry.ReadString("ProgramDir", folder, sizeof folder, folder), 8u);
    EXPECT_STREQ(folder, "D:\\Work");
}

TEST_F(RegistryTest, cRegReadsTextsWithItsArgumentOrder) {
    Plant("ScreenSaveUsePassword", REG_SZ, std::string("1", 2));
    ASSERT_TRUE(reg.Open(RegistryRoot::CurrentUser, testKey, ""));
    char text[16] = "stale";
    // cReg takes destination, size, default and name, in that order; the count again includes the
    // zero.
    EXPECT_EQ(reg.ReadString(text, sizeof text, "0", "ScreenSaveUsePassword"), 2u);
    EXPECT_STREQ(text, "1");
    EXPECT_EQ(reg.ReadString(text, sizeof text, "0", "Missing"), 0u);
    EXPECT_STREQ(text, "0");
}

// An ordinary user may read under HKEY_LOCAL_MACHINE but not write there, so
// a key opened to be read must not ask for write rights. Wine lets anyone
// write there, but a handle still allows only what was asked for.
TEST_F(RegistryTest, OpenAsksForReadRightsOnlyAndCreateForWriteRights) {
    HKEY machineKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, testKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &machineKey,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(machineKey, "ProgramDir", 0, REG_SZ, reinterpret_cast<const BYTE*>("D:\\Work"), 8);
    RegCloseKey(machineKey);

    // Open on HKEY_LOCAL_MACHINE can read, but the write through its handle below is denied
    // because the handle carries read rights only.
    ASSERT_TRUE(registry.Open(RegistryRoot::LocalMachine, testKey, nullptr));
    char folder[260] = "";
    EXPECT_EQ(registry.ReadString("ProgramDir", "", sizeof folder, folder), 8u);
    DWORD one = 1;
    // The wrapper's handle goes straight to the API, so the rights of that handle alone decide the
    // outcome.
    EXPECT_EQ(RegSetValueExA(static_cast<HKEY>(registry.hKey), "Written", 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&one), sizeof one),
              ERROR_ACCESS_DENIED);
    registry.Close();
    ASSERT_TRUE(reg.Open(RegistryRoot::LocalMachine, testKey, ""));
    EXPECT_EQ(RegSetValueExA(static_cast<HKEY>(reg.hKey), "Written", 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&one), sizeof one),
              ERROR_ACCESS_DENIED);

    // Create asks for write rights, so WriteInt through it succeeds.
    ASSERT_TRUE(registry.Create(RegistryRoot::LocalMachine, testKey, nullptr));
    EXPECT_TRUE(registry.WriteInt("Written", 1));
}

TEST_F(RegistryTest, ReadDefaultValue) {
    // A null name plants the key's default value.
    Plant(nullptr, REG_SZ, std::string("\"C:\\Browser\\browse.exe\" \"%1\"") + '\0');
    char command[260] = "stale";
    // ReadDefaultValue returns 0 on success, and nonzero when the key is missing or the value does
    // not fit.
    EXPECT_EQ(ReadDefaultValue(HKEY_CURRENT_USER, testKey, command), 0u);
    EXPECT_STREQ(command, "\"C:\\Browser\\browse.exe\" \"%1\"");

    char untouched[260] = "untouched";
    EXPECT_NE(ReadDefaultValue(HKEY_CURRENT_USER, "Software\\ZelvioSaverTests\\Missing", untouched), 0u);
    Plant(nullptr, REG_SZ, std::string(300, 'x') + '\0');
    EXPECT_NE(ReadDefaultValue(HKEY_CURRENT_USER, testKey, untouched), 0u);
    // Neither failure touches the buffer.
    EXPECT_STREQ(untouched, "untouched");
}

}  // namespace
