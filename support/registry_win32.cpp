#include <windows.h>

#include "support/registry_platform.h"

namespace {

// An opened key is only read. Asking for write rights as well would make
// every read under HKEY_LOCAL_MACHINE fail for an ordinary user, who may not
// write there. A created key is written.
constexpr REGSAM readAccess = KEY_READ;
constexpr REGSAM writeAccess = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

HKEY RootKey(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
        case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
        case RegistryRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
    }
    return HKEY_CURRENT_USER;
}

}  // namespace

void* OpenRegistryKey(RegistryRoot root, const char* path, bool create) {
    HKEY key = nullptr;
    LONG result = create ? RegCreateKeyExA(RootKey(root), path, 0, const_cast<char*>(""),
                                           REG_OPTION_NON_VOLATILE, writeAccess, nullptr, &key, nullptr)
                         : RegOpenKeyExA(RootKey(root), path, 0, readAccess, &key);
    return result == ERROR_SUCCESS ? key : nullptr;
}

void CloseRegistryKey(void* key) { RegCloseKey(static_cast<HKEY>(key)); }

bool QueryRegistryValue(void* key, const char* valueName, void* data, uint32_t* size) {
    DWORD dataSize = *size;
    LONG result = RegQueryValueExA(static_cast<HKEY>(key), valueName, nullptr, nullptr,
                                   static_cast<BYTE*>(data), &dataSize);
    *size = dataSize;
    return result == ERROR_SUCCESS;
}

bool SetRegistryDword(void* key, const char* valueName, uint32_t value) {
    DWORD data = value;
    return RegSetValueExA(static_cast<HKEY>(key), valueName, 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&data), sizeof data) == ERROR_SUCCESS;
}
