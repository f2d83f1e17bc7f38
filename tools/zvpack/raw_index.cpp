/*
 * Rereads an opened archive's file from disk. The header is the last pakHeader::size bytes and
 * gives the index block's place (archiveStart + indexOffset) and size. The index is unscrambled
 * with the archive's own recipe and scheme, and then its four leading words are kept, along with
 * whether every byte past the used slots is zero. endOfData comes from the parsed slots, not from
 * the file.
 */
#include "tools/zvpack/raw_index.h"

#include <algorithm>
#include <vector>

#include "pak/scrambling.h"
#include "support/file.h"

namespace {

// Little-endian: bytes 01 02 03 04 give 0x04030201.
uint32_t U32At(const std::vector<uint8_t>& bytes, uint32_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

std::vector<uint8_t> ReadAt(cFile& file, uint32_t position, uint32_t size) {
    std::vector<uint8_t> bytes(size);
    file.Seek(static_cast<int32_t>(position), fileBegin);
    // A zero-size read is skipped and leaves an empty vector.
    if (size) file.Read(bytes.data(), size);
    return bytes;
}

}  // namespace

RawIndex ReadRawIndex(const cPakFile& archive) {
    RawIndex raw;
    cFile file;
    file.Open(archive.FileName().c_str(), fileAccessRead, fileShareRead | fileShareWrite);
    try {
        // The archive opened, so header and index lie inside the file.
        raw.fileSize = file.GetSize();
        std::vector<uint8_t> header = ReadAt(file, static_cast<uint32_t>(raw.fileSize) - pakHeader::size, pakHeader::size);
        raw.archiveStart = U32At(header, pakHeader::archiveStart);
        raw.indexOffset = U32At(header, pakHeader::indexOffset);
        raw.indexSize = U32At(header, pakHeader::indexSize);
        std::vector<uint8_t> index = ReadAt(file, raw.archiveStart + raw.indexOffset, raw.indexSize);
        // The file is closed on both paths (here and in the catch), so no throw leaves it open.
        file.Close();
        Unscramble(archive.Recipe(), index.data(), raw.indexSize, archive.ScrambleScheme());
        raw.tag = U32At(index, pakIndex::tag);
        raw.reserved = U32At(index, pakIndex::reserved);
        raw.capacity = U32At(index, pakIndex::capacity);
        raw.count = U32At(index, pakIndex::count);
        uint32_t usedEnd = pakIndex::SizeFor(raw.count);
        // std::min keeps the start inside the block: a count whose slots would pass its end gives
        // an empty range, and the flag stays true.
        raw.unusedSlotsZero = std::all_of(index.begin() + std::min<size_t>(usedEnd, index.size()), index.end(),
                                          [](uint8_t b) { return b == 0; });
    } catch (...) {
        file.Close();
        throw;
    }
    // This is the maximum over every slot the archive lists: slots at 0 of size 100 and at 100 of
    // size 50 give 150.
    for (const PakSlot& slot : archive.Slots()) raw.endOfData = std::max(raw.endOfData, slot.offset + slot.storedSize);
    return raw;
}
