// TextField.restrict: which characters typing and pasting may put into a
// field. The pattern lists characters and ranges ("a-z"); '^' switches
// between listing what is allowed and what is refused, and a pattern that
// starts with it allows everything else; '\' takes the next character as
// itself. A character the pattern refuses is let in in its other case when
// that case is allowed.
#pragma once

#include <optional>
#include <string>

namespace swf {

// The character to insert for `c`, or none.
std::optional<char32_t> RestrictedCharacter(const std::u32string& pattern, char32_t c);

}  // namespace swf
