/*
 * Maps a trigger-key name to a virtual-key code. The name is lower-cased, then tried as a single
 * letter or digit, then as F1 to F24, then as NumPad0 to NumPad9, and last against a table of
 * named keys. The first match wins, and anything else gives no value.
 */
#include "tools/zvpack/virtual_keys.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

struct NamedKey {
    const char* name;
    uint32_t code;
};

// The names are lower case because the input is lower-cased before comparing; aliases share a
// code, as enter and return do.
constexpr NamedKey namedKeys[] = {
    {"backspace", 0x08}, {"tab", 0x09},       {"enter", 0x0D},    {"return", 0x0D},
    {"shift", 0x10},     {"control", 0x11},   {"ctrl", 0x11},     {"alt", 0x12},
    {"pause", 0x13},     {"capslock", 0x14},  {"escape", 0x1B},   {"esc", 0x1B},
    {"space", 0x20},     {"pageup", 0x21},    {"pagedown", 0x22}, {"end", 0x23},
    {"home", 0x24},      {"left", 0x25},      {"up", 0x26},       {"right", 0x27},
    {"down", 0x28},      {"insert", 0x2D},    {"delete", 0x2E},   {"multiply", 0x6A},
    {"add", 0x6B},       {"subtract", 0x6D},  {"decimal", 0x6E},  {"divide", 0x6F},
    {"numlock", 0x90},   {"scrolllock", 0x91},
};

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// The number after `prefix` when `name` is prefix + 1 to 2 digits within [low, high].
std::optional<uint32_t> NumberedKey(const std::string& name, const std::string& prefix, int low, int high) {
    // The prefix must be followed by one or two characters, so "f" alone and "f123" fail here.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    std::string digits = name.substr(prefix.size());
    // Only digits pass, so "f1a" is refused before atoi; a leading zero is accepted, and "f01"
    // gives 1.
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    int number = std::atoi(digits.c_str());
    if (number < low || number > high) return std::nullopt;
    return static_cast<uint32_t>(number);
}

}  // namespace

std::optional<uint32_t> VirtualKeyFromName(const std::string& name) {
    std::string key = Lowered(name);
    // A single character is tried first, so "f" is the letter F and never an F key; toupper gives
    // the upper-case character's code.
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(key[0])));  // 'A'..'Z', '0'..'9'
    // "F12" gives 0x70 + 12 - 1 = 0x7B.
    if (auto f = NumberedKey(key, "f", 1, 24)) return 0x70 + *f - 1;
    // "numpad3" gives 0x60 + 3 = 0x63.
    if (auto pad = NumberedKey(key, "numpad", 0, 9)) return 0x60 + *pad;
    for (const NamedKey& entry : namedKeys) {
        if (key == entry.name) return entry.code;
    }
    return std::nullopt;
}
