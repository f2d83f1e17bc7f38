/*
 * Checks VirtualKeyFromName on the key names authors write and on names it must refuse.
 */
#include <gtest/gtest.h>

#include "tools/zvpack/virtual_keys.h"

// Names match in any letter case, and a letter gives the code of its upper-case form.
TEST(VirtualKeyFromName, NamesAuthorsWrite) {
    struct Case {
        const char* name;
        uint32_t code;
    } cases[] = {
        {"F1", 0x70}, {"f12", 0x7B}, {"F24", 0x87}, {"Enter", 0x0D}, {"SPACE", 0x20}, {"a", 'A'},
        {"Z", 'Z'},   {"7", '7'},    {"NumPad0", 0x60}, {"numpad9", 0x69}, {"Escape", 0x1B}, {"PageDown", 0x22},
    };
    for (const Case& c : cases) {
        auto code = VirtualKeyFromName(c.name);
        ASSERT_TRUE(code) << c.name;
        EXPECT_EQ(*code, c.code) << c.name;
    }
}

// F and NumPad numbers out of range, extra characters and the empty name all give no code.
TEST(VirtualKeyFromName, UnknownNames) {
    for (const char* name : {"", "F0", "F25", "F123", "NumPad10", "Fx", "AB", "Enterprise", "-"})
        EXPECT_FALSE(VirtualKeyFromName(name)) << name;
}
