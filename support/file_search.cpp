/*
 * Implements the attribute filter and two one-shot helpers. Each helper opens a search with
 * searchFileMask, looks only at the first match and then closes the search.
 */
#include "support/file_search.h"

#include <cstring>

bool SearchFilterMatches(uint32_t attributeMask, uint32_t attributes, const char* entryName) {
    if (std::strcmp(entryName, ".") == 0 || std::strcmp(entryName, "..") == 0) return false;
    if (attributes & attributeMask) return true;
    return attributes == 0 && (attributeMask & attrNormal);
}

bool FileExists(const char* pattern) {
    cFileSearch search;
    bool found = search.First(searchFileMask, pattern);
    search.Close();
    // A folder with, say, the archive bit passes the mask, so the directory bit is checked here.
    return found && !(search.entry.attributes & attrDirectory);
}

bool FindFileName(char* destination, const char* pattern) {
    cFileSearch search;
    bool found = search.First(searchFileMask, pattern);
    const char* source = found ? search.name : pattern;
    if (destination != source) std::memmove(destination, source, std::strlen(source) + 1);
    search.Close();
    return found;
}
