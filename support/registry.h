// Registry key wrappers. Reads take a default and never fail; writes report
// success. Open gives a key to read (also where the user may not write, as
// under HKEY_LOCAL_MACHINE); Create gives one to write. The destructors do
// not close the key: every user calls Close.
//
// On POSIX there is no registry: Open and Create always fail, so reads give
// their defaults.
#pragma once

#include <cstdint>
#include <string>

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

// cRegistry: texts as zero-terminated character strings.
class cRegistry {
public:
    void* hKey = nullptr;  // an HKEY; null when no key is open

    bool Open(RegistryRoot root, const char* path, const char* subPath);
    bool Create(RegistryRoot root, const char* path, const char* subPath);
    void Close();
    int32_t ReadInt(const char* valueName, int32_t defaultValue);
    // Bytes stored (terminator included), or 0 when the default was copied.
    // With no key open: 0, and the destination is left unchanged.
    uint32_t ReadString(const char* valueName, const char* defaultText, uint32_t bufferSize,
                        char* destination);
    bool WriteInt(const char* valueName, int32_t value);
};

// cReg: the same service with standard strings.
class cReg {
public:
    void* hKey = nullptr;

    bool Open(RegistryRoot root, std::string path, std::string subPath);
    void Close();
    int32_t ReadInt(std::string valueName, int32_t defaultValue);
    // Like cRegistry::ReadString, but the default is also copied when no key is open.
    uint32_t ReadString(char* destination, uint32_t bufferSize, std::string defaultText,
                        std::string valueName);
};
