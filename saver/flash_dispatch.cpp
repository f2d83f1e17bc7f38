#include "saver/flash_dispatch.h"

#include <stdexcept>
#include <vector>

#include "saver/flash_com_error.h"
#include "saver/flash_text.h"

namespace {

// The control's own description of a failure, when it gave one.
std::string DescriptionOf(EXCEPINFO& info) {
    if (info.pfnDeferredFillIn != nullptr) {
        info.pfnDeferredFillIn(&info);
    }
    std::string description;
    if (info.bstrDescription != nullptr) {
        description = AnsiFromWide(info.bstrDescription);
    }
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrHelpFile);
    return description;
}

}  // namespace

void cDispatchCaller::PutProperty(DISPID id, const char* label, const cVariant& value) {
    VARIANTARG arg = value.value;  // a shallow copy: the callee only reads it
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&arg, &named, 1, 1};
    Invoke(id, std::string("setting ") + label, DISPATCH_PROPERTYPUT, params);
}

cVariant cDispatchCaller::GetProperty(DISPID id, const char* label) {
    DISPPARAMS params = {nullptr, nullptr, 0, 0};
    return Invoke(id, std::string("reading ") + label, DISPATCH_PROPERTYGET, params);
}

cVariant cDispatchCaller::CallMethod(const wchar_t* name, std::initializer_list<const cVariant*> args) {
    // Dispatch takes its arguments last one first.
    std::vector<VARIANTARG> reversed;
    for (auto arg = std::rbegin(args); arg != std::rend(args); ++arg) {
        reversed.push_back((*arg)->value);
    }
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    return Invoke(IdOf(name), AnsiFromWide(name), DISPATCH_METHOD, params);
}

DISPID cDispatchCaller::IdOf(const wchar_t* name) {
    auto known = knownIds.find(name);
    if (known != knownIds.end()) {
        return known->second;
    }
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    CheckCom(target->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id),
             "Flash control has no member " + AnsiFromWide(name));
    knownIds.emplace(name, id);
    return id;
}

cVariant cDispatchCaller::Invoke(DISPID id, const std::string& label, WORD flags, DISPPARAMS& params) {
    cVariant result;
    EXCEPINFO info = {};
    UINT badArg = 0;
    HRESULT hr = target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result.value, &info, &badArg);
    if (hr == DISP_E_EXCEPTION) {
        std::string description = DescriptionOf(info);
        if (!description.empty()) {
            throw std::runtime_error("Flash control failed " + label + ": " + description);
        }
        hr = info.scode != 0 ? info.scode : hr;
    }
    CheckCom(hr, "Flash control failed " + label);
    return result;
}
