// Natively each generic name is a family of its own (DejaVu); under Wine with
// only DejaVu installed every Windows family is DejaVu Sans, so this holds
// for FreeType only.
#include <gtest/gtest.h>

#include "swf/text/device_fonts.h"

namespace {

TEST(FreeTypeFonts, GenericNamesAreDistinctFamilies) {
    swf::cDeviceFonts fonts(swf::OpenSystemFonts());
    swf::cFont* sans = fonts.Find("_sans", false, false);
    swf::cFont* serif = fonts.Find("_serif", false, false);
    swf::cFont* typewriter = fonts.Find("_typewriter", false, false);
    ASSERT_TRUE(sans && serif && typewriter);
    EXPECT_NE(sans, serif);
    EXPECT_EQ(typewriter->GlyphFor(U'i')->advance, typewriter->GlyphFor(U'W')->advance);
    EXPECT_NE(sans->GlyphFor(U'i')->advance, sans->GlyphFor(U'W')->advance);
    // An installed family by its own name, in any case.
    EXPECT_EQ(fonts.Find("dejavu serif", false, false)->GlyphFor(U'g')->advance, serif->GlyphFor(U'g')->advance);
}

}  // namespace
