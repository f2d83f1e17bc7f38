// String: methods on texts; positions count characters, not bytes.
#include "swf/avm1/classes/builtins.h"
#include "swf/avm1/conversions.h"
#include "swf/avm1/machine.h"
#include "swf/avm1/text.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace swf {

namespace {

// The text a method works on: the primitive itself, a String object's
// value, or any other object's string form.
std::string TextOf(cMachine& vm, const cValue& self) {
    // A String object gives back its stored primitive directly and is not sent through the
    // machine's string conversion. Any other value, numbers included, is converted.
    if (self.IsString()) return self.String();
    if (cObject* o = self.Object(); o && o->Primitive().IsString()) return o->Primitive().String();
    return vm.ToString(self);
}

// Only undefined takes the default; null and other values go through ToNumber. The result is
// truncated toward zero, and NaN becomes 0. For example, "2.9" gives 2, -1.5 gives -1 and "abc"
// gives 0. Infinity stays infinite, so callers clamp it before any cast.
double Integer(cMachine& vm, const cValue& v, double missing) {
    if (v.IsUndefined()) return missing;
    double n = std::trunc(vm.ToNumber(v));
    return std::isnan(n) ? 0 : n;
}

cValue Construct(cMachine& vm, const cCall& call) {
    std::string text = call.Count() ? vm.ToString(call.Arg(0)) : "";
    // Called without new, String(x) answers the primitive text and does not touch self.
    if (!call.constructing) return text;
    // With no argument the text is empty, and the object gets length 0.
    if (cObject* o = call.self.Object()) {
        o->SetPrimitive(text);
        // A String object's length is its own hidden property, which a
        // script may overwrite but not delete.
        o->Define(vm.Key("length"), "length", static_cast<double>(Utf8Length(text)), propDontEnum | propDontDelete);
    }
    return call.self;
}

cValue ValueOf(cMachine& vm, const cCall& call) { return TextOf(vm, call.self); }

cValue CharAt(cMachine& vm, const cCall& call) {
    std::string s = TextOf(vm, call.self);
    // The position wraps as a 32-bit integer: 4294967297 is 1.
    double i = ToInt32(Integer(vm, call.Arg(0), 0));
    // A position at or past the character count, or below zero after the wrap, gives an empty
    // text.
    if (i < 0 || i >= static_cast<double>(Utf8Length(s))) return "";
    return Utf8Substring(s, i, 1);
}

cValue CharCodeAt(cMachine& vm, const cCall& call) {
    std::string s = TextOf(vm, call.self);
    // Unlike charAt, the position does not wrap. Out of range gives NaN.
    double i = Integer(vm, call.Arg(0), 0);
    if (i < 0 || i >= static_cast<double>(Utf8Length(s))) return NAN;
    return static_cast<double>(Utf8CharAt(s, static_cast<size_t>(i)));
}

cValue IndexOf(cMachine& vm, const cCall& call) {
    std::string s = TextOf(vm, call.self);
    std::string needle = vm.ToString(call.Arg(0));
    // A negative start searches from the beginning. The 1e9 cap keeps an infinite start from
    // overflowing the cast to size_t.
    double start = std::max(0.0, Integer(vm, call.Arg(1), 0));
    size_t from = Utf8Offset(s, static_cast<size_t>(std::min(start, 1e9)));
    // The search runs on bytes from the byte offset of the start character. The match offset is
    // then converted back into a character position.
    size_t found = s.find(needle, from);
    return found == std::string::npos ? -1.0 : static_cast<double>(Utf8IndexOf(s, found));
}

cValue LastIndexOf(cMachine& vm, const cCall& call) {
    std::string s = TextOf(vm, call.self);
    std::string needle = vm.ToString(call.Arg(0));
    size_t from = std::string::npos;
    if (!call.Arg(1).IsUndefined()) {
        double start = Integer(vm, call.Arg(1), 0);
        // An explicit negative start finds nothing. Without a start, rfind searches the whole
        // text.
        if (start < 0) return -1.0;
        from = Utf8Offset(s, static_cast<size_t>(std::min(start, 1e9)));
    }
    size_t found = s.rfind(needle, from);
    return found == std::string::npos ? -1.0 : static_cast<double>(Utf8IndexOf(s, found));
}

cValue Substr(cMachine& vm, const cCall& call) {
    std::string s = TextOf(vm, call.self);
    double length = static_cast<double>(Utf8Length(s));
    double start = Integer(vm, call.Arg(0), 0);
    // A negative start counts back from the end but stops at 0. On "hello", -3 gives 2 and -9
    // gives 0.
    if (start < 0) start = std::max(0.0, start + length);
    double count = Integer(vm, call.Arg(1), length);
    // A negative count counts from the end of the whole text, not from the
    // start, and gives nothing when that reaches the last character.
    if (count < 0) {
        count += length;
        // On "hello": substr(1,-2) makes count 3, and 1+3 < 5 gives "ell". substr(3,-1) makes
        // count 4, and 3+4 >= 5 gives "".
        if (count < 0 || start + count >= length) return std::string();
    }
    return Utf8Substring(s, start, count);
}

cValue Substring(cMachine& vm, const cCall& call) {
    std::string s = TextOf(vm, call.self);
    double length = static_cast<double>(Utf8Length(s));
    // Both ends are clamped into [0, length], and negatives become 0. The ends are then ordered,
    // so substring(4,1) on "hello" is substring(1,4), which is "ell".
    double a = std::clamp(Integer(vm, call.Arg(0), 0), 0.0, length);
    double b = std::clamp(Integer(vm, call.Arg(1), length), 0.0, length);
    if (a > b) std::swap(a, b);
    return Utf8Substring(s, a, b - a);
}

cValue Slice(cMachine& vm, const cCall& call) {
    std::string s = TextOf(vm, call.self);
    double length = static_cast<double>(Utf8Length(s));
    double a = Integer(vm, call.Arg(0), 0), b = Integer(vm, call.Arg(1), length);
    // Negative ends count from the end. On "hello", slice(-3,-1) gives a=2 and b=4, which is "ll".
    // Reversed ends give an empty text rather than being swapped.
    if (a < 0) a += length;
    if (b < 0) b += length;
    a = std::clamp(a, 0.0, length);
    b = std::clamp(b, 0.0, length);
    return b > a ? Utf8Substring(s, a, b - a) : std::string();
}

cValue Split(cMachine& vm, const cCall& call) {
    std::string s = TextOf(vm, call.self);
    std::vector<cValue> parts;
    // With no limit, 1e15 acts as unlimited. A NaN limit becomes 0 and gives an empty array.
    double limit = call.Arg(1).IsUndefined() ? 1e15 : Integer(vm, call.Arg(1), 0);
    if (call.Arg(0).IsUndefined()) {
        // An undefined separator gives a one-element array that holds the whole text.
        parts.push_back(s);
    } else {
        std::string separator = vm.ToString(call.Arg(0));
        if (separator.empty()) {
            size_t n = Utf8Length(s);
            // An empty separator splits into single characters, not bytes. An empty text then
            // gives an empty array.
            for (size_t i = 0; i < n; ++i) parts.push_back(Utf8Substring(s, static_cast<double>(i), 1));
        } else {
            size_t start = 0, found;
            // Scanning resumes after each match. "a,b,,c" split on "," gives "a", "b", "" and "c",
            // and a trailing separator leaves a final "".
            while ((found = s.find(separator, start)) != std::string::npos) {
                parts.push_back(s.substr(start, found - start));
                start = found + separator.size();
            }
            parts.push_back(s.substr(start));
        }
    }
    // A negative limit keeps every part. A limit of 0 empties the array.
    if (limit >= 0 && static_cast<double>(parts.size()) > limit) parts.resize(static_cast<size_t>(limit));
    return vm.NewArray(std::move(parts));
}

// Only ASCII letters change. Bytes of 0x80 and up are left alone, so multi-byte UTF-8 characters
// stay intact and keep their case.
std::string ChangeCase(std::string s, bool upper) {
    for (char& c : s) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

cValue ToUpperCase(cMachine& vm, const cCall& call) { return ChangeCase(TextOf(vm, call.self), true); }
cValue ToLowerCase(cMachine& vm, const cCall& call) { return ChangeCase(TextOf(vm, call.self), false); }

cValue Concat(cMachine& vm, const cCall& call) {
    std::string s = TextOf(vm, call.self);
    for (const cValue& arg : call.args) {
        s += vm.ToString(arg);
        // The size is checked after each argument is appended, so the abort comes at the first
        // piece that passes kMaxStringLength.
        if (s.size() > cMachine::kMaxStringLength) throw cScriptAbort{"a text grew beyond 64 MiB"};
    }
    return s;
}

cValue FromCharCode(cMachine& vm, const cCall& call) {
    std::string s;
    // Texts cannot hold a zero character: it ends the text.
    for (const cValue& arg : call.args) {
        // Only the low 16 bits count. 65601 (0x10041) gives 65, which is "A", and 65536 gives 0,
        // which ends the text. Arguments after it are ignored.
        uint32_t code = ToUint32(vm.ToNumber(arg)) & 0xFFFF;
        if (code == 0) break;
        s += Utf8Encode(code);
    }
    return s;
}

// toString and valueOf share one function, and both answer the primitive text.
const cMethodEntry kMethods[] = {
    {"toString", ValueOf},       {"valueOf", ValueOf},         {"charAt", CharAt},
    {"charCodeAt", CharCodeAt},  {"indexOf", IndexOf},         {"lastIndexOf", LastIndexOf},
    {"substr", Substr},          {"substring", Substring},     {"slice", Slice},
    {"split", Split},            {"toUpperCase", ToUpperCase}, {"toLowerCase", ToLowerCase},
    {"concat", Concat},
};

}  // namespace

void InstallString(cMachine& vm) {
    cObject* prototype = vm.NewObject();
    // The prototype holds an empty primitive, so methods called on String.prototype itself work on
    // "".
    prototype->SetPrimitive(std::string());
    vm.MutablePrototypes().string = prototype;
    cObject* ctor = vm.NewNativeFunction(Construct);
    vm.MakeClass(ctor, prototype);
    vm.DefineMethods(prototype, kMethods, std::size(kMethods));
    // fromCharCode lives on the constructor, not the prototype, so it is called as
    // String.fromCharCode.
    vm.DefineHidden(ctor, "fromCharCode", vm.NewNativeFunction(FromCharCode));
    vm.DefineHidden(vm.Global(), "String", ctor);
}

}  // namespace swf
