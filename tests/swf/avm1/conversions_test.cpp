#include "swf/avm1/conversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace swf {
namespace {

TEST(NumberToString, PrintsFifteenDigitsAndFlashExponents) {
    const struct {
        double n;
        const char* text;
    } cases[] = {
        {0, "0"},           {-0.0, "0"},          {1, "1"},
        {-42, "-42"},       {0.1 + 0.2, "0.3"},   {1.0 / 3, "0.333333333333333"},
        {1e21, "1e+21"},    {1e15, "1e+15"},      {123456789012345, "123456789012345"},
        {1.5e-7, "1.5e-7"}, {0.00001, "0.00001"}, {0.000001, "1e-6"},
        {NAN, "NaN"},       {INFINITY, "Infinity"}, {-INFINITY, "-Infinity"},
        {2.5, "2.5"},       {100, "100"},         {1234.5678, "1234.5678"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberToString(c.n), c.text) << c.n;
}

TEST(NumberToString, RadixUsesTheIntegerPart) {
    EXPECT_EQ(NumberToString(255, 16), "ff");
    EXPECT_EQ(NumberToString(-255, 2), "-11111111");
    EXPECT_EQ(NumberToString(35.9, 36), "z");
    EXPECT_EQ(NumberToString(10, 10), "10");
    EXPECT_EQ(NumberToString(NAN, 16), "NaN");
}

TEST(StringToNumber, ReadsWholeTextsOnly) {
    const struct {
        const char* text;
        int version;
        double n;
    } cases[] = {
        {"12", 8, 12},      {"  -3.5", 8, -3.5},  {"1e3", 8, 1000},   {"0x1F", 6, 31},
        {".5", 8, 0.5},     {"+7", 8, 7},         {"-0x10", 8, -16},  {"010", 6, 8},
        {"-017", 8, -15},   {"010", 5, 10},       {"019", 8, 19},     {"0", 8, 0},
        // Octal and hexadecimal wrap to 32-bit integers; white space before
        // an octal text makes it decimal.
        {"037777777777", 6, -1}, {"-037777777777", 6, 1}, {"0x1999999981ffffff", 6, -2113929217},
        {" 010", 6, 10},         {" -010", 6, -10},       {"+010", 6, 8},
    };
    for (const auto& c : cases) EXPECT_EQ(StringToNumber(c.text, c.version), c.n) << c.text;
    for (const char* nan : {"", "abc", "12px", "0x", "1e", "Infinity", "nan", "--1", "5 ", "  5  "}) {
        EXPECT_TRUE(std::isnan(StringToNumber(nan, 8))) << nan;
    }
    // Hexadecimal texts arrived with version 6.
    EXPECT_TRUE(std::isnan(StringToNumber("0x1F", 5)));
}

TEST(LeadingNumber, ReadsTheNumberInFrontOrZero) {
    const struct {
        const char* text;
        double n;
    } cases[] = {
        {"150a", 150}, {"  -2.5e1x", -25}, {"0x96", 0}, {"010", 10}, {"abc", 0},
        {"", 0},       {"1e", 1},          {".5.5", 0.5}, {"-", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.n) << c.text;
}

TEST(ToInt32, WrapsModuloTwoToThe32) {
    EXPECT_EQ(ToInt32(4294967296.0 + 5), 5);
    EXPECT_EQ(ToInt32(2147483648.0), -2147483647 - 1);
    EXPECT_EQ(ToInt32(-1.9), -1);
    EXPECT_EQ(ToInt32(NAN), 0);
    EXPECT_EQ(ToInt32(INFINITY), 0);
    EXPECT_EQ(ToUint32(-1), 4294967295u);
}

TEST(StringToBoolean, DependsOnTheVersion) {
    EXPECT_FALSE(StringToBoolean("abc", 6));
    EXPECT_TRUE(StringToBoolean("2", 6));
    EXPECT_FALSE(StringToBoolean("0", 6));
    EXPECT_TRUE(StringToBoolean("abc", 7));
    EXPECT_TRUE(StringToBoolean("0", 7));
    EXPECT_FALSE(StringToBoolean("", 7));
}

}  // namespace
}  // namespace swf
