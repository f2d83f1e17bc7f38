// File search with an attribute filter, and the two questions built on it.
#pragma once

#include <cstdint>
#include <memory>

// Attribute values, equal to the Windows ones.
constexpr uint32_t attrReadOnly = 0x1;
constexpr uint32_t attrHidden = 0x2;
constexpr uint32_t attrSystem = 0x4;
constexpr uint32_t attrDirectory = 0x10;
constexpr uint32_t attrArchive = 0x20;
constexpr uint32_t attrNormal = 0x80;
constexpr uint32_t attrCompressed = 0x800;

// Read-only, system, archive, normal and compressed: no hidden files, no folders.
constexpr uint32_t searchFileMask = 0x8A5;

struct FileTime {
    uint32_t low = 0;
    uint32_t high = 0;
};

struct FileSearchEntry {
    char shortName[14] = {};
    uint32_t attributes = 0;
    uint32_t sizeLow = 0;
    uint32_t sizeHigh = 0;
    FileTime creationTime;
    FileTime lastAccessTime;
    FileTime lastWriteTime;
};

// Whether an entry passes the filter: "." and ".." never do; otherwise its
// attributes share a bit with the mask, or it has none and the mask asks for
// normal files.
bool SearchFilterMatches(uint32_t attributeMask, uint32_t attributes, const char* entryName);

// The destructor ends no search: the owner calls Close.
class cFileSearch {
public:
    char name[260] = {};
    FileSearchEntry entry;
    intptr_t findHandle = -1;  // a search handle; -1 when no search is open
    uint32_t attributeMask = 0;

    cFileSearch();
    ~cFileSearch();
    cFileSearch(const cFileSearch&) = delete;
    cFileSearch& operator=(const cFileSearch&) = delete;

    bool First(uint32_t mask, const char* pattern);
    bool Next();
    void Close();

private:
    struct Platform;  // the raw data of the last system call, per platform
    std::unique_ptr<Platform> platform;
    void CopyEntry();
};

// True when the first entry matching the path or pattern is a file.
bool FileExists(const char* pattern);

// Copies the long name of the first match (or `pattern` itself) into destination.
bool FindFileName(char* destination, const char* pattern);
