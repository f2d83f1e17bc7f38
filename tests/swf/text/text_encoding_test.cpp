// Movie texts as code points: UTF-8 both ways, malformed bytes, and the code
// page of older movies.
#include <gtest/gtest.h>

#include "swf/text/text_encoding.h"

namespace {

TEST(TextEncoding, Utf8RoundTrips) {
    const std::u32string text = U"a\u00e9\u20ac\U0001F600";
    const std::string bytes = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
    EXPECT_EQ(swf::EncodeUtf8(text), bytes);
    EXPECT_EQ(swf::DecodeUtf8(bytes), text);
}

TEST(TextEncoding, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string text;
    };
    const Case cases[] = {
        {"stray continuation", "a\x80z", U"a\ufffdz"},
        {"overlong", "\xc0\xaf\xe0\x80\xaf", U"\ufffd\ufffd\ufffd"},
        {"surrogate", "\xed\xa0\x80", U"\ufffd"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", U"\ufffd"},
        {"cut off by a new character", "\xe2\x82z", U"\ufffdz"},
        {"cut off by the end", "z\xf0\x9f", U"z\ufffd"},
    };
    for (const Case& c : cases) EXPECT_EQ(swf::DecodeUtf8(c.bytes), c.text) << c.name;
}

TEST(TextEncoding, OlderMoviesUseTheCodePage) {
    const std::string bytes = "\x80\x93\xe9\x41";
    // Windows-1252 natively; the system code page under Wine is the same.
    EXPECT_EQ(swf::DecodeMovieText(bytes, 5), U"\u20ac\u201c\u00e9A");
    EXPECT_EQ(swf::DecodeMovieText(bytes, 6), U"\ufffd\ufffd\ufffdA");
}

}  // namespace
