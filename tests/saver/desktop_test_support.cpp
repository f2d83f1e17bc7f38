/*
 * Lets desktop tests change machine state and undo it afterwards. RegistryValueGuard reads one
 * value's type and bytes when it is built, lets SetString, SetDword and Delete change the value in
 * between, and on destruction either writes the saved bytes back or deletes the value. FileSwap
 * moves an existing target aside under a fixed suffix, copies the source into its place and
 * reverses this when destroyed. The free functions find system and executable folders, run a
 * process to its end, dispatch pending messages, make throwaway windows and read environment
 * variables.
 */
#include "saver/desktop_test_support.h"

#include <vector>

RegistryValueGuard::RegistryValueGuard(HKEY root, std::string keyPath, std::string valueName)
    : root_(root), keyPath_(std::move(keyPath)), valueName_(std::move(valueName)) {
    HKEY key;
    // When the key cannot be opened, `existed_` stays false, so the destructor deletes the value
    // instead of writing one.
    if (RegOpenKeyExA(root_, keyPath_.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return;
    DWORD size = 0;
    // The first query passes no buffer and only learns the type and size; the second fills
    // `data_`.
    if (RegQueryValueExA(key, valueName_.c_str(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
        data_.resize(size);
        // `existed_` is true only when both queries succeed.
        existed_ = RegQueryValueExA(key, valueName_.c_str(), nullptr, &type_,
                                    reinterpret_cast<BYTE*>(data_.data()), &size) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
}

RegistryValueGuard::~RegistryValueGuard() {
    if (!existed_) {
        Delete();
        return;
    }
    HKEY key;
    // Creating rather than opening the key puts the value back even if the key has gone meanwhile.
    if (RegCreateKeyExA(root_, keyPath_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    // The saved type is restored with the bytes, so a REG_DWORD comes back as a REG_DWORD.
    RegSetValueExA(key, valueName_.c_str(), 0, type_, reinterpret_cast<const BYTE*>(data_.data()),
                   static_cast<DWORD>(data_.size()));
    RegCloseKey(key);
}

void RegistryValueGuard::SetString(const std::string& text) {
    HKEY key;
    if (RegCreateKeyExA(root_, keyPath_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    // The size counts the NUL, as REG_SZ data does.
    RegSetValueExA(key, valueName_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

void RegistryValueGuard::SetDword(DWORD value) {
    HKEY key;
    if (RegCreateKeyExA(root_, keyPath_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExA(key, valueName_.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

void RegistryValueGuard::Delete() {
    HKEY key;
    // Opening without creating means an absent key has nothing to delete; the key itself is left
    // in place.
    if (RegOpenKeyExA(root_, keyPath_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, valueName_.c_str());
    RegCloseKey(key);
}

FileSwap::FileSwap(const std::string& source, std::string target)
    : target_(std::move(target)), backup_(target_ + ".zvtest-saved") {
    // A backup left by an interrupted run is the real file: put it back first.
    if (GetFileAttributesA(backup_.c_str()) != INVALID_FILE_ATTRIBUTES)
        MoveFileExA(backup_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING);
    // With no target, `backup_` is cleared, so the destructor deletes the copy; otherwise "a.dll"
    // is kept aside as "a.dll.zvtest-saved".
    if (GetFileAttributesA(target_.c_str()) == INVALID_FILE_ATTRIBUTES)
        backup_.clear();
    else
        MoveFileExA(target_.c_str(), backup_.c_str(), MOVEFILE_REPLACE_EXISTING);
    CopyFileA(source.c_str(), target_.c_str(), FALSE);
}

FileSwap::~FileSwap() {
    if (backup_.empty())
        DeleteFileA(target_.c_str());
    else
        MoveFileExA(backup_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string SystemFolderFile(const char* fileName) {
    char folder[MAX_PATH];
    UINT length = GetSystemDirectoryA(folder, sizeof folder);
    // `length` excludes the NUL, and the backslash separates the folder from the name.
    return std::string(folder, length) + '\\' + fileName;
}

std::string ExecutableFolder() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    // With no separator, npos + 1 wraps to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

int RunAndWait(const std::string& commandLine) {
    // CreateProcessA may write into the command line, so it gets a writable copy that ends in NUL.
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    // The wait has no timeout, so a child that never ends blocks the test.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

HWND CreateTestWindow(DWORD style, int width, int height, HWND parent) {
    // The class is registered once per process, and every window of these tests shares it.
    static const ATOM windowClass = [] {
        WNDCLASSA description{};
        description.lpfnWndProc = DefWindowProcA;
        description.hInstance = GetModuleHandleA(nullptr);
        description.lpszClassName = "ZvDesktopTestWindow";
        return RegisterClassA(&description);
    }();
    return CreateWindowExA(0, MAKEINTATOM(windowClass), "test", style, 10, 10, width, height, parent,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

std::string HandleText(HWND window) {
    // INT_PTR gives the handle's value as a signed decimal number.
    return std::to_string(reinterpret_cast<INT_PTR>(window));
}

HWND DestroyedWindowHandle() {
    // The handle keeps its value after DestroyWindow, but names no live window.
    HWND window = CreateTestWindow(WS_POPUP, 10, 10);
    DestroyWindow(window);
    return window;
}

std::optional<std::string> Environment(const char* name) {
    char value[512];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    // Zero means unset or empty, and a length of 512 or more is the size that a longer value would
    // need; both give nothing.
    if (length == 0 || length >= sizeof value) return std::nullopt;
    return std::string(value, length);
}
