/*
 * Checks the text ErrorText gives for the program's own codes, for unknown own codes and for
 * system codes, and how LastErrorCode reports a last error of zero.
 */
#include <gtest/gtest.h>

#include "support/error_codes.h"

TEST(ErrorText, OwnCodes) {
    EXPECT_EQ(ErrorText(errCorrupt), "The file is missing or corrupt.");
    // A raw own code that yields the same text as errCorrupt.
    EXPECT_EQ(ErrorText(0x2000000B), "The file is missing or corrupt.");
    EXPECT_EQ(ErrorText(errNoErrorInfo),
              "A Windows API function failed but no error information was returned.");
}

TEST(ErrorText, UnknownOwnCodeIsNotAskedOfTheSystem) {
    // An unknown own code is shown whole, in decimal, and the system is not asked for a text.
    EXPECT_EQ(ErrorText(errOwnBit + 64), "<unknown error: 536870976>");
}

TEST(ErrorText, SystemCodeHasTheSystemsText) {
    std::string text = ErrorText(sysFileNotFound);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find("<unknown error"), std::string::npos) << text;
}

TEST(LastErrorCode, ZeroMeansNoErrorInformation) {
    SetLastErrorCode(0);
    // Zero is turned into errNoErrorInfo rather than passed through.
    EXPECT_EQ(LastErrorCode(), errNoErrorInfo);
    EXPECT_EQ(LastErrorText(), "A Windows API function failed but no error information was returned.");
    SetLastErrorCode(sysAccessDenied);
    EXPECT_EQ(LastErrorCode(), sysAccessDenied);
    EXPECT_EQ(LastErrorText(), ErrorText(sysAccessDenied));
}
