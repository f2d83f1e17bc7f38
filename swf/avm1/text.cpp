#include "swf/avm1/text.h"

#include <cmath>

namespace swf {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Start and length clamped to 0..size, in whatever unit the caller counts.
void Clamp(double start, double count, size_t size, size_t& from, size_t& length) {
    if (std::isnan(start) || start < 0) start = 0;
    if (start > static_cast<double>(size)) start = static_cast<double>(size);
    from = static_cast<size_t>(start);
    if (std::isnan(count) || count < 0) count = 0;
    double left = static_cast<double>(size - from);
    length = static_cast<size_t>(count > left ? left : count);
}

}  // namespace

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += !IsContinuation(c);
    return n;
}

size_t Utf8Offset(const std::string& s, size_t index) {
    size_t i = 0;
    while (i < s.size() && index > 0) {
        ++i;
        while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
        --index;
    }
    return i;
}

size_t Utf8IndexOf(const std::string& s, size_t byteOffset) {
    size_t n = 0;
    for (size_t i = 0; i < byteOffset && i < s.size(); ++i) n += !IsContinuation(static_cast<unsigned char>(s[i]));
    return n;
}

uint32_t Utf8CharAt(const std::string& s, size_t index) {
    size_t i = Utf8Offset(s, index);
    if (i >= s.size()) return 0;
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

std::string Utf8Encode(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Utf8Substring(const std::string& s, double start, double count) {
    size_t from, length;
    Clamp(start, count, Utf8Length(s), from, length);
    size_t begin = Utf8Offset(s, from);
    size_t end = begin + Utf8Offset(s.substr(begin), length);
    return s.substr(begin, end - begin);
}

std::string SubstringBytes(const std::string& s, double start, double count) {
    size_t from, length;
    Clamp(start, count, s.size(), from, length);
    return s.substr(from, length);
}

}  // namespace swf
