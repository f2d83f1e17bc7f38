// The event sink part of cFlashSite: turns the control's FSCommand event into
// a call of the host's handler.
#include "saver/flash_ids.h"
#include "saver/flash_site.h"
#include "saver/flash_variant.h"

namespace {

// An event argument as text; a missing or empty one is the empty text.
std::wstring ArgumentText(const VARIANT& argument) {
    bool byReference = argument.vt == (VT_BYREF | VT_VARIANT);
    if (byReference && argument.pvarVal == nullptr) {
        return std::wstring();
    }
    const VARIANT& value = byReference ? *argument.pvarVal : argument;
    if (value.vt == VT_EMPTY || value.vt == VT_NULL || value.vt == VT_ERROR) {
        return std::wstring();
    }
    cVariant text;
    if (FAILED(VariantChangeType(&text.value, const_cast<VARIANT*>(&value), 0, VT_BSTR)) ||
        text.value.bstrVal == nullptr) {
        return std::wstring();
    }
    return std::wstring(text.value.bstrVal, SysStringLen(text.value.bstrVal));
}

}  // namespace

HRESULT cFlashSite::cEventSinkPart::QueryInterface(REFIID iid, void** object) {
    return site.QueryInterface(iid, object);
}

HRESULT cFlashSite::cEventSinkPart::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT cFlashSite::cEventSinkPart::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info != nullptr) {
        *info = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT cFlashSite::cEventSinkPart::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT cFlashSite::cEventSinkPart::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT*,
                                           EXCEPINFO*, UINT*) {
    // Ambient properties arrive here as property reads: we offer none.
    if ((flags & (DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // Events we do not handle are simply not of interest.
    if (id != dispidFSCommand || !site.onFSCommand) {
        return S_OK;
    }
    if (params == nullptr || params->cArgs != 2 || params->cNamedArgs != 0) {
        return DISP_E_BADPARAMCOUNT;
    }
    // No exception may cross back into the control.
    try {
        // Arguments arrive last one first.
        std::wstring command = ArgumentText(params->rgvarg[1]);
        std::wstring args = ArgumentText(params->rgvarg[0]);
        cFlashControl::FSCommandHandler handler = site.onFSCommand;
        handler(command, args);
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}
