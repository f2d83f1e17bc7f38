/*
 * Splits and joins paths by finding the last separator, where a drive colon counts as one, and
 * wraps calloc for zero-filled blocks.
 */
#include "support/path.h"

#include <cstdlib>
#include <cstring>

bool IsPathSeparator(char c) { return c == '\\' || c == ':' || c == '/'; }

void SplitPath(const char* path, char* directory, char* name) {
    const char* separator = nullptr;
    // The scan runs backwards, so "C:\a\b.txt" splits into "C:\a" and "b.txt", and "C:b" splits at
    // the colon into "C" and "b".
    for (const char* c = path + std::strlen(path); c > path;) {
        --c;
        if (IsPathSeparator(*c)) {
            separator = c;
            break;
        }
    }
    if (!separator) {
        if (directory) directory[0] = '\0';
        if (name) std::strcpy(name, path);
        return;
    }
    // Name first: directory may be the same buffer as path.
    if (name) std::strcpy(name, separator + 1);
    if (directory) {
        const size_t length = separator - path;
        // memmove is used because directory may overlap path.
        std::memmove(directory, path, length);
        directory[length] = '\0';
    }
}

void JoinPath(char* destination, const char* directory, const char* name) {
    // When destination already holds the directory, the copy is skipped and the name is appended
    // in place.
    if (directory != destination) std::strcpy(destination, directory ? directory : "");
    if (!name) return;
    size_t length = std::strlen(destination);
    // A separator is added only after a nonempty directory that does not already end in one: "dir"
    // and "x" give "dir\x" on Windows, while "C:" and "x" give "C:x".
    if (length > 0 && !IsPathSeparator(destination[length - 1])) {
        destination[length++] = pathSeparator;
        destination[length] = '\0';
    }
    std::strcpy(destination + length, name);
}

void* AllocZeroed(size_t size) { return std::calloc(size, 1); }
