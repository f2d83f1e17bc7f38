// cPakFile: the package archive, a container of typed, numbered entries that
// can follow any other file (the player executable carries its archive at
// its end). The layout is described in pak/pak_format.h.
//
// Reading:
//   cPakFile pak(path, true, 0, 2, fileAccessRead);
//   uint32_t size;
//   uint8_t* data = pak.Get(pakTagMovieData, 1, &size);
//   ...
//   pak.Release(pakTagMovieData, 1, data);
//
// Writing (the authoring side):
//   cPakFile pak(path, false, pakScrambleRecipe, pakCompressZlib,
//                fileAccessRead | fileAccessWrite, seed);
//   int32_t id = pak.Put(pakTagMovieData, PakNoId, size, bytes);
//   ... record objects (pak_saver_info.h, pak_movie.h, ...) store records ...
// After every Put that returns the file is a complete archive; a Put that
// fails leaves the archive as it was before the call. (One narrow exception:
// an entry that replaces another in its old place is complete before it is
// moved there, and if the index naming the old place cannot be written, the
// failure leaves the index to the next Put.) Replaced entries are reclaimed
// when the object is destroyed.
//
// A damaged archive is refused with "The file is missing or corrupt." and the
// file name: every size and offset is checked against the file before
// anything is allocated or read.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pak/pak_format.h"
#include "pak/pak_string.h"
#include "pak/scrambling.h"
#include "support/file.h"

// The most a compressed entry may hold once decoded: a reader refuses a
// larger one, so that a hostile size cannot ask for more memory than a saver
// could ever need.
constexpr uint32_t pakMaxCompressedSize = 512u * 1024 * 1024;

// Frees memory that came from malloc, as zlib's buffers do.
struct MallocDeleter {
    void operator()(uint8_t* bytes) const { std::free(bytes); }
};

// An entry compressed ahead of storing (CompressEntry), so that an author's
// tool can compress many entries at once on all cores and store them one by
// one; storing it gives the same bytes as Put of the data. It holds the
// compressor's own buffer, so large entries are never copied on the way.
struct PakCompressedEntry {
    std::unique_ptr<uint8_t[], MallocDeleter> bytes;  // what is stored, before scrambling
    uint32_t storedSize = 0;
    uint32_t fullSize = 0;
    uint8_t compressScheme = 0;  // the slot's code: 0 when compression did not pay
};

// Compresses an entry as Put does with `compressScheme`. Touches no archive,
// so it may run on several threads at once.
PakCompressedEntry CompressEntry(const uint8_t* data, uint32_t size, uint8_t compressScheme);

class cPakFile {
public:
    // openExisting clear: a new, empty archive is written first with the two
    // schemes and a recipe drawn from recipeSeed. Then the file is opened
    // with `access` (fileAccessRead, or read and write for a writer) and its
    // header and index are read. Throws on any failure, leaving nothing open.
    cPakFile(const std::string& fileName, bool openExisting, uint8_t scrambleScheme, uint8_t compressScheme,
             uint32_t access, uint32_t recipeSeed = 0);
    // Compacts a writable archive that holds replaced entries, then closes
    // the file. Never throws.
    virtual ~cPakFile();
    cPakFile(const cPakFile&) = delete;
    cPakFile& operator=(const cPakFile&) = delete;

    // Slot index of the live entry (tag, id), or -1.
    int32_t Find(PakTag tag, int32_t id) const;
    bool Exists(PakTag tag, int32_t id) const { return Find(tag, id) >= 0; }
    // Live entries with the tag.
    uint32_t Count(PakTag tag) const;
    // One more than the largest id of the tag, deleted slots included (1 when
    // there is none), so an id is never reused while a slot still holds it.
    int32_t NextId(PakTag tag) const;

    // A new zero-filled malloc'd buffer holding the decoded entry; `size`
    // receives its length. Throws "Pak not found." for a missing entry.
    uint8_t* Get(PakTag tag, int32_t id, uint32_t* size = nullptr);
    // Frees a buffer from Get; does nothing unless the buffer is not null and
    // the live entry (tag, id) exists.
    void Release(PakTag tag, int32_t id, void* buffer);
    // Writes the decoded entry at the file's current position.
    void Extract(PakTag tag, int32_t id, cFile& file);

    // Stores an entry and returns its id; id PakNoId asks for NextId(tag).
    // Size 0 means data is a zero-terminated text (stored with its zero).
    // The caller's data is never changed.
    int32_t Put(PakTag tag, int32_t id, uint32_t size, const void* data);

    // Stores an entry that CompressEntry prepared with this archive's
    // compression scheme, as Put of the same data would. The entry is spent:
    // its bytes are scrambled where they lie.
    int32_t PutCompressed(PakTag tag, int32_t id, PakCompressedEntry&& entry);

    // Loads the text a reference names (none for a negative id).
    void LoadString(PakStringRef& reference);
    // Replaces the text in memory only; a null text also clears the id.
    int32_t SetString(PakStringRef& reference, const char* text);

    // The damaged-archive error: "The file is missing or corrupt." and the name.
    [[noreturn]] void ThrowCorrupt() const;

    const std::string& FileName() const { return fileName_; }
    uint32_t ArchiveStart() const;
    uint8_t ScrambleScheme() const;
    uint8_t CompressScheme() const;
    PakRecipe Recipe() const;
    uint32_t Capacity() const { return capacity_; }
    // The slots in use, deleted ones included, in index order.
    const std::vector<PakSlot>& Slots() const { return slots_; }

    // Entry coding between a caller's buffer and the file's current position.
    // EncodeAndWrite returns the stored size and may set compressScheme to 0
    // when compression does not pay.
    uint32_t EncodeAndWrite(cFile& file, const uint8_t* data, uint32_t size, uint8_t scrambleScheme,
                            uint8_t& compressScheme);
    void ReadAndDecode(cFile& file, uint8_t* destination, uint32_t storedSize, uint32_t fullSize,
                       uint8_t scrambleScheme, uint8_t compressScheme);

private:
    struct IndexState {
        std::array<uint8_t, pakHeader::size> header;
        std::vector<PakSlot> slots;
        uint32_t capacity;
    };

    void Open(uint32_t access);
    void ReadHeader();
    void ReadIndex();
    void CheckSlotForReading(const PakSlot& slot) const;
    void SeekTo(cFile& file, uint64_t position) const;

    void CreateEmpty(uint8_t scrambleScheme, uint8_t compressScheme, uint32_t recipeSeed);
    struct StoredEntry {
        int32_t id = 0;
        size_t slotIndex = 0;
        std::optional<uint32_t> oldPlace;  // the offset the entry moves to, when it replaces one in place
    };

    // Stores `size` bytes of data, or the prepared entry when `compressed` is given.
    StoredEntry StoreEntry(PakTag tag, int32_t id, uint32_t size, const uint8_t* data,
                           PakCompressedEntry* compressed);
    int32_t StoreRestoringOnFailure(PakTag tag, int32_t id, uint32_t size, const uint8_t* data,
                                    PakCompressedEntry* compressed);
    void MoveIntoOldPlace(size_t slotIndex, uint32_t offset);
    void CopyWithinFile(uint64_t from, uint64_t to, uint32_t count);
    uint32_t ScrambleAndWrite(cFile& file, const uint8_t* bytes, uint32_t size, bool ownBuffer,
                              uint8_t scrambleScheme);
    void AddSlot();
    uint32_t EndOfData() const;
    uint32_t IndexSize() const { return pakIndex::SizeFor(capacity_); }
    void WriteIndex(cFile& file);
    void WriteHeader(cFile& file);
    IndexState SaveState() const;
    void RestoreState(const IndexState& state);
    bool CompactIndex();
    void Rewrite();

    std::string fileName_;
    cFile file_;
    bool writable_ = false;
    std::array<uint8_t, pakHeader::size> header_{};
    // The index block in memory, unscrambled and parsed.
    uint32_t indexTag_ = pakIndex::tagValue;
    uint32_t indexReserved_ = 0;
    uint32_t capacity_ = 0;
    std::vector<PakSlot> slots_;
};
