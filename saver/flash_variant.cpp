/*
 * Builds owned VARIANTs for dispatch arguments and reads results back through VariantChangeType,
 * with failed conversions reported through CheckCom.
 */
#include "saver/flash_variant.h"

#include <stdexcept>

#include "saver/flash_com_error.h"

namespace {

// A converted copy of `source`; the original is left as it is.
cVariant Converted(const VARIANT& source, VARTYPE type) {
    cVariant result;
    // The cast only satisfies the API's signature: the destination is a separate variant, so the
    // source is left unaltered.
    CheckCom(VariantChangeType(&result.value, const_cast<VARIANT*>(&source), 0, type), "Flash control returned an unexpected value");
    return result;
}

}  // namespace

cVariant cVariant::FromBool(bool flag) {
    cVariant result;
    result.value.vt = VT_BOOL;
    result.value.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

cVariant cVariant::FromLong(long number) {
    cVariant result;
    result.value.vt = VT_I4;
    result.value.lVal = number;
    return result;
}

cVariant cVariant::FromString(const std::wstring& text) {
    cVariant result;
    // The explicit length keeps embedded null characters. The type is set only after allocation
    // succeeds, so a throw leaves an empty variant to clear.
    result.value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (result.value.bstrVal == nullptr) {
        throw std::runtime_error("Out of memory for a Flash control argument");
    }
    result.value.vt = VT_BSTR;
    return result;
}

long cVariant::AsLong() const { return Converted(value, VT_I4).value.lVal; }

// Any non-zero VARIANT_BOOL counts as true.
bool cVariant::AsBool() const { return Converted(value, VT_BOOL).value.boolVal != VARIANT_FALSE; }

std::wstring cVariant::AsString() const {
    cVariant text = Converted(value, VT_BSTR);
    BSTR chars = text.value.bstrVal;
    // A null BSTR is a valid empty string in COM, so it becomes empty text.
    return chars == nullptr ? std::wstring() : std::wstring(chars, SysStringLen(chars));
}
