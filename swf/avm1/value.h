// A script value: undefined, null, boolean, number, string or object. Movie
// clips are objects whose clip face the timeline supplies (clip_host.h).
//
// Strings are shared and immutable, so pushing a constant or copying a
// value never copies text. Objects are owned by the heap (heap.h); a value
// only points at one.
#pragma once

#include <memory>
#include <string>

namespace swf {

class cObject;

enum class ValueType : unsigned char { Undefined, Null, Boolean, Number, String, Object };

class cValue {
public:
    cValue() = default;
    static cValue Null() { cValue v; v.type_ = ValueType::Null; return v; }
    cValue(bool b) : type_(ValueType::Boolean), boolean_(b) {}
    cValue(double n) : type_(ValueType::Number), number_(n) {}
    cValue(int n) : type_(ValueType::Number), number_(n) {}
    cValue(std::string s)
        : type_(ValueType::String), string_(std::make_shared<const std::string>(std::move(s))) {}
    cValue(const char* s) : cValue(std::string(s)) {}
    cValue(std::shared_ptr<const std::string> s) : type_(ValueType::String), string_(std::move(s)) {}
    cValue(cObject* o) : type_(o ? ValueType::Object : ValueType::Null), object_(o) {}

    ValueType Type() const { return type_; }
    bool IsUndefined() const { return type_ == ValueType::Undefined; }
    bool IsNull() const { return type_ == ValueType::Null; }
    bool IsNullish() const { return type_ <= ValueType::Null; }
    bool IsBoolean() const { return type_ == ValueType::Boolean; }
    bool IsNumber() const { return type_ == ValueType::Number; }
    bool IsString() const { return type_ == ValueType::String; }
    bool IsObject() const { return type_ == ValueType::Object; }

    bool Boolean() const { return boolean_; }
    double Number() const { return number_; }
    const std::string& String() const { return *string_; }
    const std::shared_ptr<const std::string>& SharedString() const { return string_; }
    cObject* Object() const { return type_ == ValueType::Object ? object_ : nullptr; }

private:
    ValueType type_ = ValueType::Undefined;
    union {
        bool boolean_;
        double number_ = 0;
        cObject* object_;
    };
    std::shared_ptr<const std::string> string_;
};

// Same type and same value; objects by identity; NaN is not itself.
bool StrictlyEqual(const cValue& a, const cValue& b);

}  // namespace swf
