/*
 * Walks a directory listing with the Win32 find calls and keeps only the entries that pass an
 * attribute mask, copying each accepted one into the object's name and entry fields. First closes
 * any earlier search and opens a new one. When the first hit is filtered out, First hands over to
 * Next, which keeps asking Windows for entries until one matches or the listing ends. All three
 * methods share the find data held in the heap-held Platform record.
 */
#include <windows.h>

#include <cstring>

#include "support/file_search.h"

struct cFileSearch::Platform {
    WIN32_FIND_DATAA data;
};

namespace {

HANDLE Handle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

void CopyTime(FileTime& to, const FILETIME& from) {
    to.low = from.dwLowDateTime;
    to.high = from.dwHighDateTime;
}

}  // namespace

cFileSearch::cFileSearch() : platform(new Platform{}) {}

cFileSearch::~cFileSearch() = default;

bool cFileSearch::First(uint32_t mask, const char* pattern) {
    Close();
    attributeMask = mask;
    HANDLE found = FindFirstFileA(pattern, &platform->data);
    if (found == INVALID_HANDLE_VALUE) return false;
    findHandle = reinterpret_cast<intptr_t>(found);
    const WIN32_FIND_DATAA& data = platform->data;
    // A filtered-out first entry does not end the search: Next continues from the same handle, so
    // First returns whatever the next matching entry yields.
    if (!SearchFilterMatches(attributeMask, data.dwFileAttributes, data.cFileName)) return Next();
    CopyEntry();
    return true;
}

bool cFileSearch::Next() {
    // After Close, or after a First that found nothing, the handle is -1, so Next returns false
    // without calling Windows.
    if (findHandle == -1) return false;
    // The reference points into platform->data, so it sees each entry that FindNextFileA writes
    // there.
    const WIN32_FIND_DATAA& data = platform->data;
    while (FindNextFileA(Handle(findHandle), &platform->data)) {
        if (SearchFilterMatches(attributeMask, data.dwFileAttributes, data.cFileName)) {
            CopyEntry();
            return true;
        }
    }
    return false;
}

void cFileSearch::Close() {
    if (findHandle != -1) FindClose(Handle(findHandle));
    findHandle = -1;
}

void cFileSearch::CopyEntry() {
    const WIN32_FIND_DATAA& data = platform->data;
    // The whole fixed buffer is copied and its last byte then forced to zero, so the text ends
    // even when a name fills the buffer.
    std::memcpy(name, data.cFileName, sizeof name);
    name[sizeof name - 1] = '\0';
    std::memcpy(entry.shortName, data.cAlternateFileName, sizeof entry.shortName);
    entry.shortName[sizeof entry.shortName - 1] = '\0';
    entry.attributes = data.dwFileAttributes;
    entry.sizeLow = data.nFileSizeLow;
    entry.sizeHigh = data.nFileSizeHigh;
    CopyTime(entry.creationTime, data.ftCreationTime);
    CopyTime(entry.lastAccessTime, data.ftLastAccessTime);
    CopyTime(entry.lastWriteTime, data.ftLastWriteTime);
}
