// Formats over ranges of styled text: changing a range splits the runs it
// cuts and joins what ends up alike; reading a range gives every run it
// touches.
#include <gtest/gtest.h>

#include "swf/text/text_format.h"

namespace {

using swf::StyledText;
using swf::TextFormat;

StyledText Plain(const std::u32string& text) {
    StyledText styled;
    swf::AppendRun(styled, text, TextFormat());
    return styled;
}

std::string Describe(const StyledText& styled) {
    std::string out;
    for (const swf::TextRun& run : styled) {
        out += run.format.bold ? "[" : "";
        for (char32_t c : run.text) out += char(c);
        out += run.format.bold ? "]" : "";
    }
    return out;
}

void Bold(TextFormat& f) { f.bold = true; }

TEST(ChangeFormat, SplitsOnlyTheRunsTheRangeCuts) {
    struct Case {
        size_t begin, end;
        const char* result;
    };
    const Case cases[] = {
        {2, 4, "ab[cd]ef"}, {0, 6, "[abcdef]"}, {4, 100, "abcd[ef]"}, {3, 3, "abcdef"}, {5, 2, "abcdef"},
    };
    for (const Case& c : cases) {
        StyledText text = Plain(U"abcdef");
        swf::ChangeFormat(text, c.begin, c.end, Bold);
        EXPECT_EQ(Describe(text), c.result) << c.begin << ".." << c.end;
    }
}

TEST(ChangeFormat, JoinsRunsThatBecomeAlike) {
    StyledText text = Plain(U"abcdef");
    swf::ChangeFormat(text, 1, 3, Bold);
    swf::ChangeFormat(text, 3, 5, Bold);
    EXPECT_EQ(Describe(text), "a[bcde]f");
    EXPECT_EQ(text.size(), 3u);
}

TEST(FormatsIn, GivesEveryRunTheRangeTouches) {
    StyledText text = Plain(U"abcdef");
    swf::ChangeFormat(text, 2, 4, Bold);
    EXPECT_EQ(swf::FormatsIn(text, 0, 6).size(), 3u);
    EXPECT_EQ(swf::FormatsIn(text, 2, 4).size(), 1u);
    EXPECT_TRUE(swf::FormatsIn(text, 2, 4).front()->bold);
    EXPECT_EQ(swf::FormatsIn(text, 1, 3).size(), 2u);
    // An empty range reads the character at its start; past the end, the last.
    EXPECT_TRUE(swf::FormatsIn(text, 3, 3).front()->bold);
    EXPECT_FALSE(swf::FormatsIn(text, 9, 9).front()->bold);
    EXPECT_TRUE(swf::FormatsIn(StyledText(), 0, 0).empty());
}

}  // namespace
