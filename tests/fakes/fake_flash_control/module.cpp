// The DLL's entry points: class object, unloading and registration.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <new>
#include <string>

#include "fake_control.h"
#include "fake_flash_control.h"

namespace {

// The class's key under HKEY_CLASSES_ROOT; registration and unregistration both build on it, so
// they always touch the same key.
const std::string classKey = std::string("CLSID\\") + fakeFlashClassIdText;

class cFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // Only IUnknown and IClassFactory are answered; for any other interface the out pointer is
        // cleared before E_NOINTERFACE.
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG left = InterlockedDecrement(&references);
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // Aggregation is refused, and *object is cleared first so that every failure leaves it null.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        auto* control = new (std::nothrow) cFakeControl();
        if (control == nullptr) {
            return E_OUTOFMEMORY;
        }
        HRESULT hr = control->QueryInterface(iid, object);
        control->Release();
        return hr;
    }
    // Server locks need no count, because DllCanUnloadNow never lets the DLL go.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    // Starts at one for the reference held by the creator.
    LONG references = 1;
};

// The byte count includes the terminating null, as REG_SZ data needs.
LONG SetText(HKEY key, const char* name, const std::string& value) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1));
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // DllRegisterServer later asks for this module's file path through the kept handle.
        fakeModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (classId != CLSID_FakeFlash) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    auto* factory = new (std::nothrow) cFactory();
    if (factory == nullptr) {
        return E_OUTOFMEMORY;
    }
    // The count goes from 1 at construction to 2 after a successful QueryInterface, and Release
    // brings it back to 1, which the caller holds. If QueryInterface fails, Release drops the
    // count to 0 and deletes the factory.
    HRESULT hr = factory->QueryInterface(iid, object);
    factory->Release();
    return hr;
}

// The window class that the first control registers points into this DLL,
// so it stays loaded for the life of the process.
extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return S_FALSE; }

// Registers this DLL under the test class ID in the classes root: Wine's COM
// looks classes up in the machine's part of it only, and the test prefix is
// private to the build.
extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(fakeModule, path, sizeof path);
    // A zero length is an error, and a length equal to the buffer means the path was cut short;
    // both refuse registration.
    if (length == 0 || length >= sizeof path) {
        return SELFREG_E_CLASS;
    }
    HKEY key = nullptr;
    LONG status = RegCreateKeyExA(HKEY_CLASSES_ROOT, (classKey + "\\InprocServer32").c_str(), 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) {
        return SELFREG_E_CLASS;
    }
    // The nameless default value holds the DLL's path. ThreadingModel is written only after that
    // succeeds, and the first failure decides the result.
    status = SetText(key, nullptr, std::string(path, length));
    if (status == ERROR_SUCCESS) {
        status = SetText(key, "ThreadingModel", "Apartment");
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    // Removes the whole class key, InprocServer32 included. A key that is already gone counts as
    // success, so unregistering twice is harmless.
    LONG status = RegDeleteTreeA(HKEY_CLASSES_ROOT, classKey.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}
