// cAppManZVO: the one object through which the windows reach the saver's
// content. It opens the archive appended to the program's own executable,
// takes the saver's names from it, derives the registry key of the user's
// settings and chooses the folder that movie files are written to.
#pragma once

#include <memory>

#include "pak/pak_saver_info.h"

class cAppManZVO {
public:
    // Opens the archive in `path`, or in the program's own executable when
    // `path` is null. Throws when the archive cannot be opened, its saver
    // information lacks the title or the publisher (a damaged archive), or
    // they do not fit (64 characters or more).
    explicit cAppManZVO(const char* path = nullptr);
    ~cAppManZVO();
    cAppManZVO(const cAppManZVO&) = delete;
    cAppManZVO& operator=(const cAppManZVO&) = delete;

    char title[64] = {};
    char publisher[64] = {};
    char keyPath[256] = {};     // "Software\publisher\title"
    char workFolder[260] = {};  // "ProgramDir" of HKEY_LOCAL_MACHINE\keyPath, else the temporary folder
    std::unique_ptr<cPakFile_Saver> archive;
};
