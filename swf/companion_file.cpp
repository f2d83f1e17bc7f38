#include "swf/companion_file.h"

#include "pak/entry_file_name.h"
#include "support/file.h"

#include <stdexcept>

namespace swf {

std::string CompanionFileName(const std::string& address) {
    std::string name = address.substr(0, address.find('?'));
    // The saver writes companion files under names an archive may give,
    // so a load may read exactly those: one plain name, no way elsewhere.
    return IsSafeEntryFileName(name.c_str()) ? name : std::string();
}

bool ReadCompanionFile(const std::string& folder, const std::string& address, std::string& bytes, size_t maxBytes) {
    std::string path = EntryFilePath(folder, CompanionFileName(address).c_str());
    if (path.empty()) return false;
    cFile file;
    try {
        file.Open(path.c_str(), fileAccessRead, fileShareRead);
        uint32_t size = file.GetSize();
        if (size > maxBytes) {
            file.Close();
            return false;
        }
        bytes.assign(size, '\0');
        if (size > 0) file.Read(bytes.data(), size);
        file.Close();
        return true;
    } catch (const std::runtime_error&) {
        file.Close();
        return false;
    }
}

}  // namespace swf
