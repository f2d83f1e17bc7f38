#include "app/app_manager.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"

namespace {

constexpr uint8_t noScrambling = 0;
constexpr uint8_t zlibCompression = 2;

// Copies an archive text into a field; a text that does not fit is refused
// rather than cut, so that two savers never share a settings key by accident.
template <size_t size>
void CopyField(char (&field)[size], const char* text, const char* what) {
    if (std::strlen(text) >= size)
        throw std::runtime_error(std::string("The saver's ") + what + " is too long.");
    std::strcpy(field, text);
}

}  // namespace

cAppManZVO::cAppManZVO(const char* path) {
    std::string temporary = TempFolder();
    CopyField(workFolder, temporary.c_str(), "temporary folder");
    std::string fileName = path ? path : ExecutablePath();

    archive = std::make_unique<cPakFile_Saver>(fileName, true, noScrambling, zlibCompression,
                                               fileAccessRead);
    cPakSaverInfo& info = archive->SaverInfo();
    // Without both names there is no settings key: the archive is damaged.
    if (!info.Title() || !info.Publisher()) archive->ThrowCorrupt();
    CopyField(title, info.Title(), "title");
    CopyField(publisher, info.Publisher(), "publisher");
    std::snprintf(keyPath, sizeof keyPath, "Software\\%s\\%s", publisher, title);

    cRegistry installation;
    if (installation.Open(RegistryRoot::LocalMachine, keyPath, nullptr)) {
        // The temporary folder stays when there is no value.
        installation.ReadString("ProgramDir", workFolder, sizeof workFolder, workFolder);
        installation.Close();
    }
}

cAppManZVO::~cAppManZVO() = default;
