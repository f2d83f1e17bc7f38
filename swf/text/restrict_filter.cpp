/*
 * Decides whether a restrict pattern lets one character in. Allowed scans the whole pattern, so
 * the last item that covers the character decides, and each '^' flips whether later items allow or
 * refuse it. RestrictedCharacter tries the character, then its other ASCII case.
 */
#include "swf/text/restrict_filter.h"

namespace swf {

namespace {

// Reads one character at `at`, taking an escaped one as itself.
char32_t ReadCharacter(const std::u32string& pattern, size_t& at) {
    if (pattern[at] == U'\\' && at + 1 < pattern.size()) ++at;
    return pattern[at++];
}

bool Allowed(const std::u32string& pattern, char32_t c) {
    // A leading '^' starts from allowing everything. Otherwise, and for an empty pattern, nothing
    // is allowed until an item lists it.
    bool allowed = !pattern.empty() && pattern[0] == U'^';
    bool including = true;
    for (size_t at = 0; at < pattern.size();) {
        if (pattern[at] == U'^') {
            including = !including;
            ++at;
            continue;
        }
        const char32_t first = ReadCharacter(pattern, at);
        char32_t last = first;
        // A trailing '-' is a plain character: "a-" lists 'a' and '-'.
        if (at + 1 < pattern.size() && pattern[at] == U'-') {
            ++at;
            last = ReadCharacter(pattern, at);
        }
        if (c >= first && c <= last) allowed = including;
    }
    return allowed;
}

char32_t OtherCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= U'A' && c <= U'Z') return c + 32;
    return c;
}

}  // namespace

std::optional<char32_t> RestrictedCharacter(const std::u32string& pattern, char32_t c) {
    if (Allowed(pattern, c)) return c;
    if (OtherCase(c) != c && Allowed(pattern, OtherCase(c))) return OtherCase(c);
    return std::nullopt;
}

}  // namespace swf
