// The writing side of cPakFile: creating an archive, storing entries, and
// reclaiming the space of replaced entries when the archive is closed.
//
// Entries are appended behind the entry data, and the index and the header
// are written again behind them at once, so the file is a complete archive
// after every Put. A replaced entry is only marked deleted until the close.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "pak/byte_block.h"
#include "pak/pak_file.h"
#include "support/file_ops.h"

namespace {

constexpr uint64_t maxFilePosition = 0x7FFFFFFF;

void CheckSchemes(uint8_t scrambleScheme, uint8_t compressScheme) {
    if (scrambleScheme > pakScrambleRecipe) throw std::runtime_error("Uknown encryption scheme.");
    if (compressScheme > pakCompressZlib) throw std::runtime_error("Unknown compression scheme.");
}

}  // namespace

// A new archive is 170 bytes: an empty 16-byte index and the header.
void cPakFile::CreateEmpty(uint8_t scrambleScheme, uint8_t compressScheme, uint32_t recipeSeed) {
    CheckSchemes(scrambleScheme, compressScheme);
    header_.fill(0);
    cByteBlock header(header_.data(), header_.size());
    PakRecipe recipe = MakeRecipe(recipeSeed);
    std::copy(recipe.begin(), recipe.end(), header_.begin() + pakHeader::recipe);
    header.SetU8(pakHeader::scrambleScheme, scrambleScheme);
    header.SetU8(pakHeader::compressScheme, compressScheme);
    header.SetU32(pakHeader::magic, pakHeader::magicValue);
    indexTag_ = pakIndex::tagValue;
    indexReserved_ = 0;
    capacity_ = 0;
    slots_.clear();

    cFile file;
    file.Create(fileName_, fileAttributeNormal, fileShareRead);
    try {
        WriteIndex(file);
        WriteHeader(file);
    } catch (...) {
        file.Close();
        throw;
    }
    file.Close();
}

int32_t cPakFile::Put(PakTag tag, int32_t id, uint32_t size, const void* data) {
    if (!data) throw std::runtime_error("cPakFile::Put - received NULL data pointer.");
    if (size == 0) size = static_cast<uint32_t>(std::strlen(static_cast<const char*>(data)) + 1);
    return StoreRestoringOnFailure(tag, id, size, static_cast<const uint8_t*>(data), nullptr);
}

int32_t cPakFile::PutCompressed(PakTag tag, int32_t id, PakCompressedEntry&& entry) {
    if (entry.compressScheme != pakCompressNone && entry.compressScheme != CompressScheme())
        throw std::logic_error("cPakFile::PutCompressed - entry compressed with another scheme.");
    if (entry.fullSize == 0 || !entry.bytes || entry.storedSize == 0)
        throw std::runtime_error("cPakFile::Put - received NULL data pointer.");
    return StoreRestoringOnFailure(tag, id, entry.fullSize, nullptr, &entry);
}

// A failure part-way leaves the old index and header rewritten in their old
// place, so the file is again the archive it was before the call. An entry
// that replaces another in its old place is stored behind the data first,
// like any new entry, and moved only once the file names it whole.
int32_t cPakFile::StoreRestoringOnFailure(PakTag tag, int32_t id, uint32_t size, const uint8_t* data,
                                          PakCompressedEntry* compressed) {
    IndexState before = SaveState();
    StoredEntry stored;
    try {
        stored = StoreEntry(tag, id, size, data, compressed);
    } catch (...) {
        RestoreState(before);
        try {
            WriteIndex(file_);
            WriteHeader(file_);
        } catch (...) {
        }
        throw;
    }
    if (stored.oldPlace) MoveIntoOldPlace(stored.slotIndex, *stored.oldPlace);
    return stored.id;
}

// Appends the entry behind the entry data and writes the index and header
// behind it. An uncompressed archive takes a replacement that fits the old
// stored bytes into the old slot and reports the old place; a compressed
// entry's stored size is not known before it is written.
cPakFile::StoredEntry cPakFile::StoreEntry(PakTag tag, int32_t id, uint32_t size, const uint8_t* data,
                                           PakCompressedEntry* compressed) {
    int32_t found = -1;
    if (id == PakNoId) {
        id = NextId(tag);
    } else {
        found = Find(tag, id);
    }
    StoredEntry stored;
    stored.id = id;
    if (found >= 0 && slots_[found].storedSize >= size && CompressScheme() == pakCompressNone) {
        stored.slotIndex = size_t(found);
        stored.oldPlace = slots_[found].offset;
    } else {
        if (found >= 0) slots_[found].deleted = 1;
        AddSlot();
        stored.slotIndex = slots_.size() - 1;
    }
    uint64_t position = uint64_t(ArchiveStart()) + EndOfData();
    // Stored bytes never exceed the data's size; the index and header follow.
    if (position + size + IndexSize() + pakHeader::size > maxFilePosition) {
        throw std::runtime_error("cPakFile::Put - the archive would grow beyond 2 GB.");
    }

    PakSlot slot;
    slot.tag = tag;
    slot.id = id;
    slot.offset = static_cast<uint32_t>(position - ArchiveStart());
    slot.fullSize = size;
    slot.compressScheme = CompressScheme();
    slot.scrambleScheme = ScrambleScheme();
    SeekTo(file_, position);
    if (compressed) {
        slot.compressScheme = compressed->compressScheme;
        slot.storedSize = ScrambleAndWrite(file_, compressed->bytes.get(), compressed->storedSize, true,
                                           slot.scrambleScheme);
    } else {
        slot.storedSize = EncodeAndWrite(file_, data, size, slot.scrambleScheme, slot.compressScheme);
    }
    slots_[stored.slotIndex] = slot;
    WriteIndex(file_);
    WriteHeader(file_);
    return stored;
}

// The entry is whole behind the data and the file names it there; it moves
// to `offset` and the index follows. When the copy fails the entry stays
// where the file already names it: the store stands, at the cost of the old
// place's space. Only a failure of the final index write is passed on.
void cPakFile::MoveIntoOldPlace(size_t slotIndex, uint32_t offset) {
    PakSlot& slot = slots_[slotIndex];
    try {
        CopyWithinFile(uint64_t(ArchiveStart()) + slot.offset, uint64_t(ArchiveStart()) + offset, slot.storedSize);
    } catch (...) {
        return;
    }
    slot.offset = offset;
    WriteIndex(file_);
    WriteHeader(file_);
}

// Copies piece by piece; the target lies wholly before the source.
void cPakFile::CopyWithinFile(uint64_t from, uint64_t to, uint32_t count) {
    constexpr uint32_t pieceSize = 65536;
    std::vector<uint8_t> buffer(std::min(count, pieceSize));
    for (uint32_t done = 0; done < count;) {
        uint32_t piece = std::min(count - done, pieceSize);
        SeekTo(file_, from + done);
        file_.Read(buffer.data(), piece);
        SeekTo(file_, to + done);
        file_.Write(buffer.data(), piece);
        done += piece;
    }
}

// Takes a free slot, or grows the index by 200 slots and writes it at once.
void cPakFile::AddSlot() {
    if (slots_.size() < capacity_) {
        slots_.emplace_back();
        return;
    }
    capacity_ = static_cast<uint32_t>(slots_.size()) + pakIndex::growth;
    slots_.emplace_back();
    WriteIndex(file_);
    WriteHeader(file_);
}

// The end of the entry data: behind the last stored byte of any slot in use,
// deleted ones included (their bytes are still in the file).
uint32_t cPakFile::EndOfData() const {
    uint32_t end = 0;
    for (const PakSlot& slot : slots_) end = std::max(end, slot.offset + slot.storedSize);
    return end;
}

void cPakFile::WriteIndex(cFile& file) {
    uint32_t end = EndOfData();
    uint32_t indexSize = IndexSize();
    cByteBlock header(header_.data(), header_.size());
    header.SetU32(pakHeader::indexOffset, end);
    header.SetU32(pakHeader::indexSize, indexSize);

    std::vector<uint8_t> block(indexSize, 0);
    cByteBlock index(block.data(), block.size());
    index.SetU32(pakIndex::tag, indexTag_);
    index.SetU32(pakIndex::reserved, indexReserved_);
    index.SetU32(pakIndex::capacity, capacity_);
    index.SetU32(pakIndex::count, static_cast<uint32_t>(slots_.size()));
    for (size_t i = 0; i < slots_.size(); ++i) {
        const PakSlot& slot = slots_[i];
        uint32_t at = pakIndex::slots + static_cast<uint32_t>(i) * pakIndex::slotSize;
        index.SetU32(at + pakSlot::tag, slot.tag);
        index.SetI32(at + pakSlot::id, slot.id);
        index.SetU32(at + pakSlot::offset, slot.offset);
        index.SetU32(at + pakSlot::storedSize, slot.storedSize);
        index.SetU32(at + pakSlot::fullSize, slot.fullSize);
        index.SetU8(at + pakSlot::compressScheme, slot.compressScheme);
        index.SetU8(at + pakSlot::scrambleScheme, slot.scrambleScheme);
        index.SetU8(at + pakSlot::deleted, slot.deleted);
    }
    SeekTo(file, uint64_t(ArchiveStart()) + end);
    uint8_t neverCompressed = pakCompressNone;
    EncodeAndWrite(file, block.data(), indexSize, ScrambleScheme(), neverCompressed);
}

// The header goes behind the index and the file is cut there, so it never
// keeps stale bytes at its end.
void cPakFile::WriteHeader(cFile& file) {
    SeekTo(file, uint64_t(ArchiveStart()) + EndOfData() + IndexSize());
    file.Write(header_.data(), pakHeader::size);
    file.SetEnd();
}

cPakFile::IndexState cPakFile::SaveState() const { return IndexState{header_, slots_, capacity_}; }

void cPakFile::RestoreState(const IndexState& state) {
    header_ = state.header;
    slots_ = state.slots;
    capacity_ = state.capacity;
}

// Keeps the live slots in their order, in an index of the same capacity.
bool cPakFile::CompactIndex() {
    if (std::all_of(slots_.begin(), slots_.end(), [](const PakSlot& s) { return s.IsLive(); })) return false;
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const PakSlot& s) { return !s.IsLive(); }),
                 slots_.end());
    indexTag_ = pakIndex::tagValue;
    indexReserved_ = 0;
    return true;
}

// Copies the host prefix and the live entries, as stored, into a new file
// beside the archive and then puts it in the archive's place in one step:
// a failure at any point leaves the old archive whole.
void cPakFile::Rewrite() {
    std::string newName = fileName_ + "1";
    cFile newFile;
    newFile.Create(newName, fileAttributeNormal, fileShareRead);
    try {
        file_.Seek(0, fileBegin);
        CopyRange(file_, newFile, ArchiveStart());
        uint32_t total = 0;
        for (PakSlot& slot : slots_) {
            SeekTo(file_, uint64_t(ArchiveStart()) + slot.offset);
            CopyRange(file_, newFile, slot.storedSize);
            slot.offset = total;
            total += slot.storedSize;
        }
        WriteIndex(newFile);
        WriteHeader(newFile);
        newFile.Close();
        file_.Close();
        if (!MoveFileReplacing(newName, fileName_)) {
            throw std::runtime_error("cPakFile::Rewrite - the compacted archive could not replace " + fileName_);
        }
    } catch (...) {
        newFile.Close();
        RemoveFile(newName);
        throw;
    }
}
