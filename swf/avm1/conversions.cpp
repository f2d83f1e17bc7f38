#include "swf/avm1/conversions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace swf {

namespace {

// The digits of n rounded to 15 significant places, without trailing
// zeros, and the power of ten of the first digit.
void SignificantDigits(double n, std::string& digits, int& exponent) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", n);
    const char* e = std::strchr(buffer, 'e');
    exponent = std::atoi(e + 1);
    digits.clear();
    for (const char* p = buffer; p != e; ++p) {
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string NumberToString(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    if (n == 0) return "0";
    // Whole numbers below 10^15 print as all their digits; they are most
    // of what scripts turn into text (counters, indices), and formatting
    // them through printf costs more than the rest of an ordinary loop.
    if (std::fabs(n) < 1e15 && n == std::trunc(n)) return std::to_string(static_cast<int64_t>(n));
    std::string sign = n < 0 ? "-" : "";
    std::string digits;
    int exponent = 0;
    SignificantDigits(std::fabs(n), digits, exponent);
    if (exponent >= 15 || exponent < -5) {
        std::string text = sign + digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        return text + (exponent < 0 ? "e-" : "e+") + std::to_string(std::abs(exponent));
    }
    if (exponent < 0) return sign + "0." + std::string(-exponent - 1, '0') + digits;
    if (static_cast<int>(digits.size()) <= exponent + 1) {
        return sign + digits + std::string(exponent + 1 - digits.size(), '0');
    }
    return sign + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

std::string NumberToString(double n, int radix) {
    if (radix == 10 || radix < 2 || radix > 36) return NumberToString(n);
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    // The format's player converts through a 32-bit integer here.
    int32_t whole = ToInt32(n);
    bool negative = whole < 0;
    uint32_t rest = negative ? 0u - static_cast<uint32_t>(whole) : static_cast<uint32_t>(whole);
    std::string text;
    do {
        text.insert(text.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[rest % radix]);
        rest /= radix;
    } while (rest != 0);
    return negative ? "-" + text : text;
}

double StringToNumber(const std::string& text, int swfVersion) {
    // White space may lead but not trail: "  5  " is NaN.
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    if (begin == end) return NAN;
    std::string body = text.substr(begin, end - begin);
    const char* start = body.c_str();
    bool negative = false;
    const char* digits = start;
    if (*digits == '-' || *digits == '+') negative = *digits++ == '-';
    // Hexadecimal and octal texts wrap around to 32-bit integers, as the
    // format's player reads them; octal only without leading white space.
    if (swfVersion >= 6 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        if (digits[2] == '\0') return NAN;
        uint32_t value = 0;
        for (const char* p = digits + 2; *p; ++p) {
            int d = *p >= '0' && *p <= '9'   ? *p - '0'
                    : *p >= 'a' && *p <= 'f' ? *p - 'a' + 10
                    : *p >= 'A' && *p <= 'F' ? *p - 'A' + 10
                                             : -1;
            if (d < 0) return NAN;
            value = value * 16 + uint32_t(d);
        }
        return negative ? -double(int32_t(value)) : double(int32_t(value));
    }
    if (swfVersion >= 6 && begin == 0 && digits[0] == '0' && digits[1] != '\0' &&
        std::strspn(digits, "01234567") == std::strlen(digits)) {
        uint32_t value = 0;
        for (const char* p = digits + 1; *p; ++p) value = value * 8 + uint32_t(*p - '0');
        return negative ? -double(int32_t(value)) : double(int32_t(value));
    }
    // strtod would take "inf", "nan" and hex floats, which Flash does not.
    const char* p = digits;
    bool anyDigit = false;
    while (*p >= '0' && *p <= '9') ++p, anyDigit = true;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') ++p, anyDigit = true;
    }
    if (!anyDigit) return NAN;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (*q < '0' || *q > '9') return NAN;
        while (*q >= '0' && *q <= '9') ++q;
        p = q;
    }
    if (*p != '\0') return NAN;
    return std::strtod(start, nullptr);
}

double LeadingNumber(const std::string& text) {
    const char* start = text.c_str();
    while (IsSpace(*start)) ++start;
    const char* p = start;
    if (*p == '-' || *p == '+') ++p;
    bool anyDigit = false;
    while (*p >= '0' && *p <= '9') ++p, anyDigit = true;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') ++p, anyDigit = true;
    }
    if (!anyDigit) return 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9') ++q;
            p = q;
        }
    }
    return std::strtod(std::string(start, p).c_str(), nullptr);
}

int32_t ToInt32(double n) {
    if (!std::isfinite(n)) return 0;
    double wrapped = std::fmod(std::trunc(n), 4294967296.0);
    if (wrapped < 0) wrapped += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(wrapped));
}

uint32_t ToUint32(double n) { return static_cast<uint32_t>(ToInt32(n)); }

int ToClampedInt(double n) {
    if (std::isnan(n)) return 0;
    const double limit = 1e9;
    return static_cast<int>(std::trunc(n < -limit ? -limit : n > limit ? limit : n));
}

bool StringToBoolean(const std::string& text, int swfVersion) {
    if (swfVersion >= 7) return !text.empty();
    double n = StringToNumber(text, swfVersion);
    return !std::isnan(n) && n != 0;
}

}  // namespace swf
