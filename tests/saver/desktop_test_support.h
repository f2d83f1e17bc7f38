// Helpers of the desktop integration tests: registry values and files that a
// test changes in the Wine prefix and puts back afterwards, and small windows.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Saves one registry value on construction and restores it (or deletes it,
// when it did not exist) on destruction.
class RegistryValueGuard {
public:
    RegistryValueGuard(HKEY root, std::string keyPath, std::string valueName);
    ~RegistryValueGuard();
    RegistryValueGuard(const RegistryValueGuard&) = delete;
    RegistryValueGuard& operator=(const RegistryValueGuard&) = delete;

    void SetString(const std::string& text);
    void SetDword(DWORD value);
    void Delete();

private:
    HKEY root_;
    std::string keyPath_;
    std::string valueName_;
    bool existed_ = false;
    DWORD type_ = 0;
    std::string data_;
};

// Places a copy of `source` at `target` for the life of the object; a file
// that was there before is kept aside and put back afterwards.
class FileSwap {
public:
    FileSwap(const std::string& source, std::string target);
    ~FileSwap();
    FileSwap(const FileSwap&) = delete;
    FileSwap& operator=(const FileSwap&) = delete;

private:
    std::string target_;
    std::string backup_;
};

// The system folder path with `fileName` appended.
std::string SystemFolderFile(const char* fileName);

// The folder of the running test executable, ending in a separator.
std::string ExecutableFolder();

// Runs a command line and waits for it: its exit code, or -1 when it did not start.
int RunAndWait(const std::string& commandLine);

// Dispatches every message waiting for this thread.
void PumpMessages();

// A plain top-level window of the test's own class; destroy it with DestroyWindow.
HWND CreateTestWindow(DWORD style, int width, int height, HWND parent = nullptr);

// The decimal text of a window handle, as Windows puts it on a command line.
std::string HandleText(HWND window);

// A window handle that names no window any more.
HWND DestroyedWindowHandle();

// The environment variable's value, or nothing when it is not set.
std::optional<std::string> Environment(const char* name);
