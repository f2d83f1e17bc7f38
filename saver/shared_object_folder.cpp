/*
 * Builds a per-user, per-saver folder path from the application-data folder and the running
 * module's bare file name, converted to UTF-8.
 */
#include "saver/shared_object_folder.h"

#include <windows.h>
#include <shlobj.h>

#include "saver/flash_text.h"

namespace {

// The running saver's file name without folder and extension.
std::wstring SaverName() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A zero length, or one at MAX_PATH, means the path is missing or cut short, so the fixed name
    // is used instead.
    if (length == 0 || length >= MAX_PATH) return L"saver";
    std::wstring name(path, length);
    const size_t slash = name.find_last_of(L"\\/:");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    const size_t dot = name.find_last_of(L'.');
    // A name that starts with its only dot is kept whole, not emptied.
    if (dot != std::wstring::npos && dot > 0) name.erase(dot);
    return name.empty() ? L"saver" : name;
}

}  // namespace

std::string SharedObjectFolder() {
    wchar_t appData[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) return {};
    return Utf8FromWide(std::wstring(appData) + L"\\zelvio-saver\\" + SaverName());
}
