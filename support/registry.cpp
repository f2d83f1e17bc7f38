#include "support/registry.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "support/registry_platform.h"

namespace {

// Joined key paths must fit the 256-character buffer that the registry
// references of an archive are held to; a longer one opens nothing.
constexpr size_t maxKeyPath = 255;

std::string KeyPath(const std::string& path, const std::string& subPath) {
    return subPath.empty() ? path : path + "\\" + subPath;
}

int32_t ReadIntValue(void* key, const char* valueName, int32_t defaultValue) {
    if (!key) return defaultValue;
    unsigned char data[4];
    uint32_t size = sizeof data;
    // Data shorter than four bytes does not make an integer.
    if (!QueryRegistryValue(key, valueName, data, &size) || size < sizeof data) return defaultValue;
    return static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24);
}

// Stores the value as a zero-terminated text in `destination`; 0, with the
// destination untouched, when it is missing or does not fit. The value is
// read aside first because the destination may hold the caller's default.
uint32_t ReadTextValue(void* key, const char* valueName, uint32_t bufferSize, char* destination) {
    if (bufferSize == 0) return 0;
    std::vector<char> data(bufferSize);
    uint32_t size = bufferSize;
    if (!QueryRegistryValue(key, valueName, data.data(), &size)) return 0;
    // Registry texts need not end in a zero; ours always do.
    if (size == 0 || data[size - 1] != '\0') {
        if (size >= bufferSize) return 0;
        data[size++] = '\0';
    }
    std::memcpy(destination, data.data(), size);
    return size;
}

void CopyDefault(const char* defaultText, uint32_t bufferSize, char* destination) {
    if (bufferSize == 0 || destination == defaultText) return;
    const char* text = defaultText ? defaultText : "";
    size_t length = std::min<size_t>(std::strlen(text), bufferSize - 1);
    std::memmove(destination, text, length);
    destination[length] = '\0';
}

void* OpenJoined(RegistryRoot root, const char* path, const char* subPath, bool create) {
    std::string joined = KeyPath(path ? path : "", subPath ? subPath : "");
    if (joined.size() > maxKeyPath) return nullptr;
    return OpenRegistryKey(root, joined.c_str(), create);
}

}  // namespace

bool cRegistry::Open(RegistryRoot root, const char* path, const char* subPath) {
    hKey = OpenJoined(root, path, subPath, false);
    return hKey != nullptr;
}

bool cRegistry::Create(RegistryRoot root, const char* path, const char* subPath) {
    hKey = OpenJoined(root, path, subPath, true);
    return hKey != nullptr;
}

void cRegistry::Close() {
    if (hKey) CloseRegistryKey(hKey);
    hKey = nullptr;
}

int32_t cRegistry::ReadInt(const char* valueName, int32_t defaultValue) {
    return ReadIntValue(hKey, valueName, defaultValue);
}

uint32_t cRegistry::ReadString(const char* valueName, const char* defaultText, uint32_t bufferSize,
                               char* destination) {
    if (!hKey) return 0;
    uint32_t stored = ReadTextValue(hKey, valueName, bufferSize, destination);
    if (stored == 0) CopyDefault(defaultText, bufferSize, destination);
    return stored;
}

bool cRegistry::WriteInt(const char* valueName, int32_t value) {
    return hKey && SetRegistryDword(hKey, valueName, static_cast<uint32_t>(value));
}

bool cReg::Open(RegistryRoot root, std::string path, std::string subPath) {
    hKey = OpenRegistryKey(root, KeyPath(path, subPath).c_str(), false);
    return hKey != nullptr;
}

void cReg::Close() {
    if (hKey) CloseRegistryKey(hKey);
    hKey = nullptr;
}

int32_t cReg::ReadInt(std::string valueName, int32_t defaultValue) {
    return ReadIntValue(hKey, valueName.c_str(), defaultValue);
}

uint32_t cReg::ReadString(char* destination, uint32_t bufferSize, std::string defaultText,
                          std::string valueName) {
    uint32_t stored = hKey ? ReadTextValue(hKey, valueName.c_str(), bufferSize, destination) : 0;
    if (stored == 0) CopyDefault(defaultText.c_str(), bufferSize, destination);
    return stored;
}
