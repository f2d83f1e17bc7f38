// A registry key under HKEY_CURRENT_USER that a test owns: removed before and
// after each test, so no run sees another's values and nothing is left behind.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class ScratchKey {
public:
    explicit ScratchKey(std::string path) : path_(std::move(path)) { Remove(); }
    ~ScratchKey() { Remove(); }
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    const char* Path() const { return path_.c_str(); }

    bool Exists() const {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    void SetRaw(const char* name, DWORD type, const void* data, DWORD size) const {
        HKEY key;
        RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr);
        RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }

    void SetDword(const char* name, DWORD value) const {
        SetRaw(name, REG_DWORD, &value, sizeof value);
    }

    // The value when it is a REG_DWORD of four bytes; nothing otherwise.
    std::optional<DWORD> Dword(const char* name) const {
        DWORD type = 0, value = 0, size = sizeof value;
        LONG rc = RegGetValueA(HKEY_CURRENT_USER, path_.c_str(), name, RRF_RT_ANY, &type, &value,
                               &size);
        if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return std::nullopt;
        return value;
    }

    // Number of values stored under the key (0 when it does not exist).
    DWORD ValueCount() const {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return 0;
        DWORD count = 0;
        RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                         nullptr, nullptr, nullptr, nullptr);
        RegCloseKey(key);
        return count;
    }

private:
    void Remove() const {
        // The publisher key goes too, so Save has to create the whole path.
        std::string publisher = path_.substr(0, path_.rfind('\\'));
        RegDeleteTreeA(HKEY_CURRENT_USER, publisher.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, publisher.c_str());
    }

    std::string path_;
};
