// Calls members of a dispatch interface: properties by their dispatch ids,
// methods by names that are looked up once and remembered.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <map>
#include <string>

#include "saver/flash_variant.h"

class cDispatchCaller {
public:
    // Does not own `target`; it must outlive the caller's use.
    explicit cDispatchCaller(IDispatch* target) : target(target) {}

    // Every call throws std::runtime_error naming `label` when it fails.
    void PutProperty(DISPID id, const char* label, const cVariant& value);
    cVariant GetProperty(DISPID id, const char* label);
    // `args` in the order of the member's declaration.
    cVariant CallMethod(const wchar_t* name, std::initializer_list<const cVariant*> args = {});

private:
    DISPID IdOf(const wchar_t* name);
    cVariant Invoke(DISPID id, const std::string& label, WORD flags, DISPPARAMS& params);

    IDispatch* target;
    std::map<std::wstring, DISPID> knownIds;
};
