// TextField.restrict patterns: lists, ranges, refusals after '^', escapes,
// and the other case let in when only it is allowed.
#include <gtest/gtest.h>

#include "swf/text/restrict_filter.h"

namespace {

TEST(RestrictFilter, PatternsAllowRefuseAndChangeCase) {
    struct Case {
        const char32_t* pattern;
        char32_t typed;
        char32_t inserted;  // 0: refused
    };
    const Case cases[] = {
        {U"bc", U'b', U'b'},         {U"bc", U'a', 0},           {U"bc", U'B', U'b'},
        {U"BC", U'c', U'C'},         {U"a-z", U'm', U'm'},       {U"a-z", U'5', 0},
        {U"^a-z", U'5', U'5'},       {U"^a-z", U'm', U'M'},        {U"a-z^m", U'm', 0},
        {U"a-z^m", U'n', U'n'},      {U"\\-", U'-', U'-'},       {U"\\^a", U'^', U'^'},
        {U"0-9\\-", U'-', U'-'},     {U"", U'a', 0},             {U"-", U'-', U'-'},
    };
    for (const Case& c : cases) {
        const auto inserted = swf::RestrictedCharacter(c.pattern, c.typed);
        EXPECT_EQ(inserted.value_or(0), c.inserted) << std::u32string(c.pattern).size() << " " << char(c.typed);
    }
}

}  // namespace
