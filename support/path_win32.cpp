#include <windows.h>

#include "support/path.h"

std::string ExecutablePath() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, length);
}

std::string TempFolder() {
    char path[MAX_PATH + 1];
    DWORD length = GetTempPathA(sizeof path, path);
    // GetTempPathA returns 0 on failure and the needed size when the buffer is too small; both
    // cases fall back to the current folder.
    if (length == 0 || length >= sizeof path) return ".\\";
    return std::string(path, length);
}
