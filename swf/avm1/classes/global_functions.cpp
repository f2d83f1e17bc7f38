// The global functions: escape and unescape, parseInt and parseFloat,
// isNaN, isFinite, getTimer and ASSetPropFlags.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/conversions.h"
#include "swf/avm1/machine.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace swf {

namespace {

bool IsAlphanumeric(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every byte but letters and digits becomes %XX.
cValue Escape(cMachine& vm, const cCall& call) {
    std::string out;
    for (unsigned char c : vm.ToString(call.Arg(0))) {
        if (IsAlphanumeric(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += "0123456789ABCDEF"[c >> 4];
            out += "0123456789ABCDEF"[c & 15];
        }
    }
    return out;
}

cValue Unescape(cMachine& vm, const cCall& call) {
    std::string in = vm.ToString(call.Arg(0)), out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 2 < in.size() && HexDigit(in[i + 1]) >= 0 && HexDigit(in[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(in[i + 1]) * 16 + HexDigit(in[i + 2]));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return out;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return (c | 0x20) - 'a' + 10;
    return 99;
}

// The format's player: an explicit radix must be 2 to 36; "0x" at the
// very start means hexadecimal; a leading zero means octal only when the
// text starts right there and holds nothing but octal digits.
cValue ParseInt(cMachine& vm, const cCall& call) {
    if (call.Count() == 0) return {};
    std::string s = vm.ToString(call.Arg(0));
    int radix = 0;
    if (call.Count() > 1) {
        radix = vm.ToInt32(call.Arg(1));
        if (radix < 2 || radix > 36) return NAN;
    }
    size_t i = 0;
    bool hexPrefix = s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    // A sign before "0x" loses itself and the zero: the digits start at
    // the "x", so "-0x100" is NaN and with radix 36 reads as "x100".
    bool signedHexPrefix = s.size() > 2 && (s[0] == '-' || s[0] == '+') && s[1] == '0' && (s[2] == 'x' || s[2] == 'X');
    if (signedHexPrefix) {
        if (radix == 0) radix = 16;
        i = 2;
    } else if (hexPrefix && (radix == 0 || radix == 16 || radix == 36)) {
        if (radix == 0) radix = 16;
        i = 2;
    } else if (radix == 0) {
        size_t digits = s[0] == '-' || s[0] == '+' ? 1 : 0;
        bool octal = s.size() > digits + 1 && s[digits] == '0' &&
                     s.find_first_not_of("01234567", digits) == std::string::npos;
        radix = octal ? 8 : 10;
    }
    while (i < s.size() && IsSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    double value = 0;
    bool any = false;
    for (; i < s.size() && DigitValue(s[i]) < radix; ++i) {
        value = value * radix + DigitValue(s[i]);
        any = true;
    }
    if (!any) return NAN;
    return negative ? -value : value;
}

// Digit by digit, as the format's player does, so that the last bit may
// differ from the nearest double (".1499999" reads 0.14999990000000005). A
// second point is skipped and turns the exponent off ("1.2.3e5" is
// 1.23); the exponent wraps as a 32-bit integer.
cValue ParseFloat(cMachine& vm, const cCall& call) {
    if (call.Count() == 0) return {};
    std::string s = vm.ToString(call.Arg(0));
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    auto isDigit = [&](size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };
    double value = 0;
    bool anyDigit = false;
    for (; isDigit(i); ++i, anyDigit = true) value = value * 10 + (s[i] - '0');
    bool exponentAllowed = true;
    if (i < s.size() && s[i] == '.') {
        double scale = 1;
        for (++i; isDigit(i) || (i < s.size() && s[i] == '.'); ++i) {
            if (s[i] == '.') {
                exponentAllowed = false;
                continue;
            }
            scale /= 10;
            value += (s[i] - '0') * scale;
            anyDigit = true;
        }
    }
    if (!anyDigit) return NAN;
    if (exponentAllowed && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t e = i + 1;
        bool negativeExponent = false;
        if (e < s.size() && (s[e] == '-' || s[e] == '+')) negativeExponent = s[e++] == '-';
        uint32_t exponent = 0;
        for (; isDigit(e); ++e) exponent = exponent * 10 + static_cast<uint32_t>(s[e] - '0');
        int32_t wrapped = static_cast<int32_t>(negativeExponent ? 0u - exponent : exponent);
        value *= std::pow(10.0, wrapped);
    }
    return negative ? -value : value;
}

// A missing argument is NaN, not undefined (which is 0 before version 7).
cValue IsNaN(cMachine& vm, const cCall& call) { return call.Count() == 0 || std::isnan(vm.ToNumber(call.Arg(0))); }
cValue IsFinite(cMachine& vm, const cCall& call) { return call.Count() > 0 && std::isfinite(vm.ToNumber(call.Arg(0))); }
cValue GetTimer(cMachine& vm, const cCall&) { return std::floor(vm.Host().Timer()); }

// The high bits of ASSetPropFlags keep a property from movies older (or,
// for one bit, other) than a version.
bool HiddenInVersion(uint32_t flags, int version) {
    const struct {
        uint32_t bit;
        int minVersion;
    } sinceVersion[] = {{0x80, 6}, {0x400, 7}, {0x1000, 8}, {0x2000, 9}, {0x4000, 10}};
    for (const auto& rule : sinceVersion) {
        if ((flags & rule.bit) && version < rule.minVersion) return true;
    }
    return (flags & 0x100) && version == 6;
}

// ASSetPropFlags(object, names, set, clear): names is null for all, a list
// "a,b", or an array of names.
cValue SetPropFlags(cMachine& vm, const cCall& call) {
    cObject* o = call.Arg(0).Object();
    if (!o) return {};
    uint32_t set = static_cast<uint32_t>(vm.ToInt32(call.Arg(2))) & ~propHiddenForVersion;
    uint32_t clear = static_cast<uint32_t>(vm.ToInt32(call.Arg(3))) & ~propHiddenForVersion;
    auto change = [&](cProperty& p) {
        p.flags = (p.flags & ~clear) | set;
        p.flags = HiddenInVersion(p.flags, vm.Version()) ? p.flags | propHiddenForVersion : p.flags & ~propHiddenForVersion;
    };
    if (call.Arg(1).IsNull()) {
        for (auto& [key, p] : o->Properties()) change(p);
        return {};
    }
    std::vector<std::string> names;
    if (cObject* list = call.Arg(1).Object(); list && list->IsArray()) {
        for (const cValue& v : vm.ArrayValues(list)) names.push_back(vm.ToString(v));
    } else {
        std::string text = vm.ToString(call.Arg(1));
        size_t start = 0, comma;
        while ((comma = text.find(',', start)) != std::string::npos) {
            names.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
        names.push_back(text.substr(start));
    }
    for (const std::string& name : names) {
        auto found = o->Properties().find(vm.Key(name));
        if (found != o->Properties().end()) change(found->second);
    }
    return {};
}

const cMethodEntry kFunctions[] = {
    {"escape", Escape},        {"unescape", Unescape}, {"parseInt", ParseInt},
    {"parseFloat", ParseFloat}, {"isNaN", IsNaN},       {"isFinite", IsFinite},
    {"getTimer", GetTimer},    {"ASSetPropFlags", SetPropFlags},
};

}  // namespace

void InstallGlobalFunctions(cMachine& vm) {
    vm.DefineMethods(vm.Global(), kFunctions, std::size(kFunctions));
    vm.DefineHidden(vm.Global(), "NaN", NAN);
    vm.DefineHidden(vm.Global(), "Infinity", INFINITY);
}

}  // namespace swf
