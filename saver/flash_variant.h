// An owned VARIANT: cleared when it goes out of scope.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

class cVariant {
public:
    cVariant() { VariantInit(&value); }
    ~cVariant() { VariantClear(&value); }
    cVariant(const cVariant&) = delete;
    cVariant& operator=(const cVariant&) = delete;
    cVariant(cVariant&& other) noexcept : value(other.value) { VariantInit(&other.value); }

    static cVariant FromBool(bool flag);
    static cVariant FromLong(long number);
    // Throws std::runtime_error when the string cannot be allocated.
    static cVariant FromString(const std::wstring& text);

    // Conversions in the manner of the dispatch interface (a string "1" is a
    // number, an empty value is 0); throw std::runtime_error when impossible.
    long AsLong() const;
    bool AsBool() const;
    std::wstring AsString() const;

    VARIANT value;
};
