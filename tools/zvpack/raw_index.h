// The archive's header fields and index block as they stand in the file, for
// checks that the parsed index in memory cannot show (verify).
#pragma once

#include <cstdint>

#include "pak/pak_file.h"

struct RawIndex {
    uint64_t fileSize = 0;
    uint32_t archiveStart = 0;
    uint32_t indexOffset = 0;
    uint32_t indexSize = 0;
    uint32_t tag = 0;
    uint32_t reserved = 0;
    uint32_t capacity = 0;
    uint32_t count = 0;
    bool unusedSlotsZero = true;
    uint32_t endOfData = 0;  // largest offset + storedSize over the slots in use
};

// Reads the header and the index block of an open archive again from its file.
RawIndex ReadRawIndex(const cPakFile& archive);
