/*
 * Emulates the Windows find-first/find-next search over opendir and readdir. First splits the
 * pattern at its last slash, opens the folder and keeps the DIR pointer in findHandle. Next reads
 * entries until one passes the name pattern, stat and the attribute filter. CopyEntry then fills
 * name and entry from the stat data kept in Platform.
 */
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "support/file_search.h"

// Directory entries are given Windows-style attributes: folders are
// directories, files carry the archive bit, files nobody may write are
// read-only, and names starting with a dot are hidden (as Wine shows them).

struct cFileSearch::Platform {
    DIR* directory = nullptr;
    std::string namePattern;
    struct stat status;
    // Points into readdir's buffer, so CopyEntry copies it before the next readdir call.
    const char* entryName = "";
};

namespace {

DIR* Directory(intptr_t handle) { return reinterpret_cast<DIR*>(handle); }

uint32_t Attributes(const struct stat& status, const char* entryName) {
    // Attributes are never 0 here, so files pass searchFileMask through the archive bit.
    uint32_t attributes = S_ISDIR(status.st_mode) ? attrDirectory : attrArchive;
    if (!S_ISDIR(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attributes |= attrReadOnly;
    if (entryName[0] == '.') attributes |= attrHidden;
    return attributes;
}

// Seconds since 1970 to 100-nanosecond intervals since 1601.
FileTime ToFileTime(const struct timespec& time) {
    constexpr uint64_t secondsFrom1601To1970 = 11644473600ull;
    // At the epoch, 0 seconds gives 116444736000000000 ticks, split into high 0x019DB1DE and low
    // 0xD53E8000; nanoseconds below 100 are dropped.
    uint64_t ticks = (static_cast<uint64_t>(time.tv_sec) + secondsFrom1601To1970) * 10000000ull +
                     static_cast<uint64_t>(time.tv_nsec) / 100;
    return FileTime{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
}

}  // namespace

cFileSearch::cFileSearch() : platform(new Platform{}) {}

cFileSearch::~cFileSearch() = default;

bool cFileSearch::First(uint32_t mask, const char* pattern) {
    Close();
    attributeMask = mask;
    const char* slash = std::strrchr(pattern, '/');
    std::string folder = slash ? std::string(pattern, slash - pattern + 1) : "./";
    platform->namePattern = slash ? slash + 1 : pattern;
    // "*.*" means every name on Windows, also those without a dot.
    if (platform->namePattern == "*.*") platform->namePattern = "*";
    DIR* directory = opendir(folder.c_str());
    if (!directory) return false;
    findHandle = reinterpret_cast<intptr_t>(directory);
    return Next();
}

bool cFileSearch::Next() {
    if (findHandle == -1) return false;
    DIR* directory = Directory(findHandle);
    while (const dirent* found = readdir(directory)) {
        // fnmatch runs without FNM_PERIOD, so "*" also matches "." and "..", which
        // SearchFilterMatches turns away.
        if (fnmatch(platform->namePattern.c_str(), found->d_name, 0) != 0) continue;
        // Entries that vanish or cannot be stat'ed are skipped; symbolic links are followed.
        if (fstatat(dirfd(directory), found->d_name, &platform->status, 0) != 0) continue;
        if (!SearchFilterMatches(attributeMask, Attributes(platform->status, found->d_name),
                                 found->d_name))
            continue;
        platform->entryName = found->d_name;
        CopyEntry();
        return true;
    }
    return false;
}

void cFileSearch::Close() {
    if (findHandle != -1) closedir(Directory(findHandle));
    findHandle = -1;
}

void cFileSearch::CopyEntry() {
    const struct stat& status = platform->status;
    std::strncpy(name, platform->entryName, sizeof name - 1);
    name[sizeof name - 1] = '\0';
    entry.shortName[0] = '\0';  // no short names here
    entry.attributes = Attributes(status, platform->entryName);
    const uint64_t size = static_cast<uint64_t>(status.st_size);
    entry.sizeLow = static_cast<uint32_t>(size);
    entry.sizeHigh = static_cast<uint32_t>(size >> 32);
    // st_ctim is the time of the last status change, standing in for the creation time.
    entry.creationTime = ToFileTime(status.st_ctim);
    entry.lastAccessTime = ToFileTime(status.st_atim);
    entry.lastWriteTime = ToFileTime(status.st_mtim);
}
