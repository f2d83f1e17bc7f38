// Reading an archive for the inspection commands (list, info, extract, verify).
#pragma once

#include <string>
#include <vector>

#include "pak/pak_file.h"

// Opens any archive read-only (no saver-information record needed).
class cArchiveView {
public:
    explicit cArchiveView(const std::string& path) : archive(path, true, 0, 2, fileAccessRead) {}
    cPakFile archive;

    // Ids of the live slots with the tag, in ascending order.
    std::vector<int32_t> LiveIds(PakTag tag) const;
};

// One decoded entry, given back to the archive when done with.
class cEntryBytes {
public:
    cEntryBytes(cPakFile& archive, PakTag tag, int32_t id)
        : archive_(archive), tag_(tag), id_(id), data_(archive.Get(tag, id, &size_)) {}
    ~cEntryBytes() { archive_.Release(tag_, id_, data_); }
    cEntryBytes(const cEntryBytes&) = delete;
    cEntryBytes& operator=(const cEntryBytes&) = delete;

    const uint8_t* Data() const { return data_; }
    uint32_t Size() const { return size_; }

private:
    cPakFile& archive_;
    PakTag tag_;
    int32_t id_;
    uint32_t size_ = 0;
    uint8_t* data_;
};

// A tag as text: printable bytes as they are, others as \0 or \xNN ("MOV\0").
std::string TagText(PakTag tag);
