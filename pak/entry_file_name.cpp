#include "pak/entry_file_name.h"

#include <cctype>
#include <cstring>

#include "support/path.h"

namespace {

bool IsReservedDeviceName(const char* name) {
    // The device is named by what stands before the first dot, blanks at its
    // end dropped: "nul.txt" and "CON .swf" both open a device.
    size_t length = std::strcspn(name, ".");
    while (length > 0 && name[length - 1] == ' ') --length;
    std::string base(name, length);
    for (char& c : base) c = char(std::toupper(static_cast<unsigned char>(c)));
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    for (const char* device : devices) {
        if (base == device) return true;
    }
    bool numbered = base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0);
    return numbered && std::isdigit(static_cast<unsigned char>(base[3]));
}

}  // namespace

bool IsSafeEntryFileName(const char* name) {
    if (!name || !*name) return false;
    for (const char* p = name; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || std::strchr("\\/:<>\"|?*", c)) return false;
    }
    char last = name[std::strlen(name) - 1];
    if (last == '.' || last == ' ') return false;  // also "." and ".."
    return !IsReservedDeviceName(name);
}

std::string EntryFilePath(const std::string& folder, const char* name) {
    if (!IsSafeEntryFileName(name)) return std::string();
    // JoinPath adds at most one separator.
    if (folder.size() + 1 + std::strlen(name) >= maxPath) return std::string();
    char path[maxPath];
    JoinPath(path, folder.c_str(), name);
    return path;
}
