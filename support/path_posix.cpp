#include <unistd.h>

#include <cstdlib>

#include "support/path.h"

std::string ExecutablePath() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminator and truncates silently, so a result that fills the buffer counts
    // as failure and gives an empty string.
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path)) return std::string();
    return std::string(path, static_cast<size_t>(length));
}

std::string TempFolder() {
    const char* folder = std::getenv("TMPDIR");
    std::string path = (folder && *folder) ? folder : "/tmp";
    // The path is never empty here, so back() is valid.
    if (path.back() != pathSeparator) path += pathSeparator;
    return path;
}
