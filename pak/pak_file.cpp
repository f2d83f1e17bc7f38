/*
 * Opens or creates an archive and keeps its index in memory for lookups. The archive has a
 * fixed-size header at the file's end, with the index of slots just before it. Open must read the
 * header before the index, because ReadIndex takes its sizes and scrambling scheme from the stored
 * header bytes. Get reads an entry by seeking to archiveStart plus the slot's offset, then
 * decoding with the slot's schemes into a zero-filled buffer that the caller then owns. When a
 * writable archive is destroyed, it rewrites the file if CompactIndex reports a change.
 */
#include "pak/pak_file.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "pak/byte_block.h"
#include "pak/guard.h"
#include "support/error_codes.h"
#include "support/path.h"

namespace {

// A zlib stream cannot expand its input by more than about 1032 to 1.
constexpr uint64_t maxExpansion = 1032;

}  // namespace

cPakFile::cPakFile(const std::string& fileName, bool openExisting, uint8_t scrambleScheme, uint8_t compressScheme,
                   uint32_t access, uint32_t recipeSeed)
    : fileName_(fileName) {
    // A new file is first written empty, then opened and checked the same way as an existing one.
    if (!openExisting) CreateEmpty(scrambleScheme, compressScheme, recipeSeed);
    Open(access);
}

cPakFile::~cPakFile() {
    // The player opens read-only and never rewrites its own file, however the
    // index looks.
    if (writable_) {
        // A destructor must not throw, so any failure while rewriting is dropped. The file is
        // still closed below.
        try {
            if (CompactIndex()) Rewrite();
        } catch (...) {
        }
    }
    file_.Close();
}

void cPakFile::Open(uint32_t access) {
    writable_ = (access & fileAccessWrite) != 0;
    // A reader lets others do anything; a writer lets others only read.
    uint32_t share = access == fileAccessRead ? fileShareRead | fileShareWrite : fileShareRead;
    file_.Open(fileName_.c_str(), access, share);
    try {
        ReadHeader();
        ReadIndex();
    } catch (...) {
        file_.Close();
        throw;
    }
}

void cPakFile::ThrowCorrupt() const { throw std::runtime_error(ErrorText(errCorrupt) + " " + fileName_); }

void cPakFile::SeekTo(cFile& file, uint64_t position) const {
    // Positions beyond the signed 32-bit range taken by Seek are treated as a damaged archive,
    // instead of becoming a negative seek.
    if (position > 0x7FFFFFFF) ThrowCorrupt();
    file.Seek(static_cast<int32_t>(position), fileBegin);
}

void cPakFile::ReadHeader() {
    uint32_t fileSize = file_.GetSize();
    if (fileSize < pakHeader::size) ThrowCorrupt();
    // fileSize was checked against the header size just above, so this subtraction cannot wrap.
    file_.Seek(static_cast<int32_t>(fileSize - pakHeader::size), fileBegin);
    file_.Read(header_.data(), pakHeader::size);
    cByteBlock header(header_.data(), header_.size());
    if (header.U32(pakHeader::magic) != pakHeader::magicValue) ThrowCorrupt();

    // The index must be a whole number of slots and sit, with the header,
    // exactly at the end of the file.
    uint64_t indexSize = header.U32(pakHeader::indexSize);
    // For example, an index of pakIndex::slots + 2 * pakIndex::slotSize bytes passes, while one
    // byte more is refused.
    if (indexSize < pakIndex::slots || (indexSize - pakIndex::slots) % pakIndex::slotSize != 0) ThrowCorrupt();
    // The sum is taken in 64 bits, so large stored values cannot wrap round and pass the
    // end-of-file check.
    uint64_t indexEnd = uint64_t(header.U32(pakHeader::archiveStart)) + header.U32(pakHeader::indexOffset) + indexSize;
    if (indexEnd + pakHeader::size != fileSize) ThrowCorrupt();
}

void cPakFile::ReadIndex() {
    cByteBlock header(header_.data(), header_.size());
    uint32_t indexSize = header.U32(pakHeader::indexSize);
    uint32_t indexOffset = header.U32(pakHeader::indexOffset);
    SeekTo(file_, uint64_t(ArchiveStart()) + indexOffset);
    // indexSize is at least pakIndex::slots, so this block is never empty.
    auto* block = static_cast<uint8_t*>(AllocZeroed(indexSize));
    if (!block) throw std::runtime_error(ErrorText(errMemory));
    cGuard blockGuard(block);
    // The index is scrambled with the archive's scheme but never compressed, so its stored and
    // full sizes are the same.
    ReadAndDecode(file_, block, indexSize, indexSize, ScrambleScheme(), pakCompressNone);

    cByteBlock index(block, indexSize);
    uint32_t capacity = index.U32(pakIndex::capacity);
    uint32_t count = index.U32(pakIndex::count);
    // capacity must match the room left after the fixed fields, and count may not exceed it. That
    // keeps every slot read below inside the block.
    if (capacity != (indexSize - pakIndex::slots) / pakIndex::slotSize || count > capacity) ThrowCorrupt();

    std::vector<PakSlot> slots(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = pakIndex::slots + i * pakIndex::slotSize;
        PakSlot& slot = slots[i];
        slot.tag = index.U32(at + pakSlot::tag);
        slot.id = index.I32(at + pakSlot::id);
        slot.offset = index.U32(at + pakSlot::offset);
        slot.storedSize = index.U32(at + pakSlot::storedSize);
        slot.fullSize = index.U32(at + pakSlot::fullSize);
        slot.compressScheme = index.U8(at + pakSlot::compressScheme);
        slot.scrambleScheme = index.U8(at + pakSlot::scrambleScheme);
        slot.deleted = index.U8(at + pakSlot::deleted);
        // Every entry, live or not, lies inside the entry data.
        if (uint64_t(slot.offset) + slot.storedSize > indexOffset) ThrowCorrupt();
    }
    // These members change only after every slot has passed its check. A corrupt index throws
    // before any of them is touched.
    indexTag_ = index.U32(pakIndex::tag);
    indexReserved_ = index.U32(pakIndex::reserved);
    capacity_ = capacity;
    slots_ = std::move(slots);
}

// This is a linear search. It returns the position of the first live slot with that tag and id, or
// -1 if there is none.
int32_t cPakFile::Find(PakTag tag, int32_t id) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const PakSlot& slot = slots_[i];
        if (slot.tag == tag && slot.id == id && slot.IsLive()) return static_cast<int32_t>(i);
    }
    return -1;
}

uint32_t cPakFile::Count(PakTag tag) const {
    return static_cast<uint32_t>(
        std::count_if(slots_.begin(), slots_.end(), [tag](const PakSlot& s) { return s.tag == tag && s.IsLive(); }));
}

// Deleted slots count too, so an id that a remaining slot still holds is not handed out again.
// With ids 3 and 7 the result is 8; with no slots of that tag it is 1.
int32_t cPakFile::NextId(PakTag tag) const {
    int32_t largest = 0;
    for (const PakSlot& slot : slots_) {
        if (slot.tag == tag) largest = std::max(largest, slot.id);
    }
    if (largest == INT32_MAX) throw std::runtime_error("cPakFile::NextId - no free id left.");
    return largest + 1;
}

// Scheme codes first, in the order the decoder would meet them, then the
// sizes, all before the entry's buffer is allocated.
void cPakFile::CheckSlotForReading(const PakSlot& slot) const {
    if (slot.scrambleScheme > pakScrambleRecipe) throw std::runtime_error("Uknown encryption scheme.");
    if (slot.compressScheme > pakCompressZlib) throw std::runtime_error("Unknown compression scheme.");
    if (slot.compressScheme == pakCompressZlib) {
        // For example, a stored size of 100 allows a full size of up to 1032 * 100 + 1024 =
        // 104224, capped at pakMaxCompressedSize.
        uint64_t bound = std::min<uint64_t>(maxExpansion * slot.storedSize + 1024, pakMaxCompressedSize);
        if (slot.fullSize > bound) ThrowCorrupt();
    } else if (slot.fullSize != slot.storedSize) {
        ThrowCorrupt();
    }
}

uint8_t* cPakFile::Get(PakTag tag, int32_t id, uint32_t* size) {
    int32_t found = Find(tag, id);
    if (found < 0) throw std::runtime_error("Pak not found.");
    const PakSlot slot = slots_[found];
    CheckSlotForReading(slot);
    // One spare byte keeps a zero-sized entry a real allocation.
    auto* buffer = static_cast<uint8_t*>(AllocZeroed(size_t(slot.fullSize) + 1));
    if (!buffer) throw std::runtime_error("Pak memory allocation failed.");
    // If the seek or the decode throws, the guard frees the buffer. Dismiss then hands the buffer
    // to the caller.
    cGuard guard(buffer);
    SeekTo(file_, uint64_t(ArchiveStart()) + slot.offset);
    ReadAndDecode(file_, buffer, slot.storedSize, slot.fullSize, slot.scrambleScheme, slot.compressScheme);
    if (size) *size = slot.fullSize;
    return static_cast<uint8_t*>(guard.Dismiss());
}

void cPakFile::Release(PakTag tag, int32_t id, void* buffer) {
    if (buffer && Exists(tag, id)) std::free(buffer);
}

void cPakFile::Extract(PakTag tag, int32_t id, cFile& file) {
    uint32_t size = 0;
    // Get checks and decodes the whole entry in memory first. The guard frees it after writing,
    // also when Write throws.
    uint8_t* data = Get(tag, id, &size);
    cGuard guard(data);
    file.Write(data, size);
}

void cPakFile::LoadString(PakStringRef& reference) {
    // The reference is cleared first, so a negative id, or a Get that throws, leaves no old text
    // behind.
    reference.hasText = false;
    reference.text.clear();
    if (reference.id < 0) return;
    uint32_t size = 0;
    uint8_t* data = Get(pakTagText, reference.id, &size);
    cGuard guard(data);
    // The text ends at its zero, or at the entry's end when a damaged entry
    // has none.
    const char* text = reinterpret_cast<const char*>(data);
    reference.text.assign(text, std::find(text, text + size, '\0'));
    reference.hasText = true;
}

// Only the in-memory reference changes; nothing is written to the archive here. The returned id is
// the reference's current one, which is PakNoId after a null text.
int32_t cPakFile::SetString(PakStringRef& reference, const char* text) {
    if (!text) {
        reference.id = PakNoId;
        reference.hasText = false;
        reference.text.clear();
    } else {
        reference.text = text;
        reference.hasText = true;
    }
    return reference.id;
}

uint32_t cPakFile::ArchiveStart() const {
    // cByteBlock takes a non-const pointer, so a const_cast is needed here. U32 only reads through
    // it.
    return cByteBlock(const_cast<uint8_t*>(header_.data()), header_.size()).U32(pakHeader::archiveStart);
}

uint8_t cPakFile::ScrambleScheme() const { return header_[pakHeader::scrambleScheme]; }

uint8_t cPakFile::CompressScheme() const { return header_[pakHeader::compressScheme]; }

PakRecipe cPakFile::Recipe() const {
    PakRecipe recipe;
    // Copies recipe.size() bytes, starting at the header's recipe field.
    std::copy_n(header_.begin() + pakHeader::recipe, recipe.size(), recipe.begin());
    return recipe;
}
