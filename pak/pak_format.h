// The package archive's on-disk layout. Every integer is little-endian and
// every structure packed.
//
// File, from its first byte:
//   host prefix   archiveStart bytes (the player executable, or nothing)
//   entry data    the stored bytes of every entry, at archiveStart + offset
//   index         indexSize bytes at archiveStart + indexOffset, directly
//                 after the entry data; scrambled like an entry, never compressed
//   header        the last 154 bytes of the file, found only by position
//
// Header (154 bytes):
//     0  16  reserved, never interpreted (zeros when we write)
//    16  16  recipe: 8 steps of (operation code, parameter)
//    32  32  reserved
//    64  u32 indexOffset, relative to archiveStart
//    68  u32 indexSize = 16 + 23 x capacity
//    72  64  reserved
//   136  u32 reserved, 0
//   140  u32 archiveStart, absolute position of the archive's first byte
//   144  u32 reserved, 0
//   148  u8  scrambleScheme of the index and of entries stored from now on
//   149  u8  compressScheme of entries stored from now on
//   150  4   magic "pakh"
//
// Index: "paki", u32 reserved 0, u32 capacity, u32 count, then capacity
// slots of 23 bytes; slots from count on are zero.
//
// Slot (23 bytes):
//     0  4   tag, four ASCII bytes in file order
//     4  i32 id
//     8  u32 offset, relative to archiveStart
//    12  u32 storedSize, bytes in the file
//    16  u32 fullSize, bytes after decoding
//    20  u8  compressScheme: 0 stored, 1 stored (kept as 1), 2 zlib
//    21  u8  scrambleScheme: 0 plain, 1 the header's recipe
//    22  u8  deleted: 0 live, otherwise superseded by a later slot
#pragma once

#include <cstdint>

// A tag is its four file bytes read as one little-endian word, so "PSTR"
// compares equal however it was spelled in memory.
using PakTag = uint32_t;

constexpr PakTag MakePakTag(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}

constexpr PakTag pakTagText = MakePakTag('P', 'S', 'T', 'R');
constexpr PakTag pakTagSaverInfo = MakePakTag('S', 'A', 'V', 'R');
constexpr PakTag pakTagMovie = MakePakTag('M', 'O', 'V', '\0');
constexpr PakTag pakTagMovieData = MakePakTag('F', 'L', 'P', 'R');
// Companion files of the movies; never "FLPR", which would count as a movie.
constexpr PakTag pakTagFileData = MakePakTag('F', 'I', 'L', 'E');
constexpr PakTag pakTagImage = MakePakTag('I', 'I', 'M', 'G');
constexpr PakTag pakTagImageData = MakePakTag('I', 'M', 'G', '\0');
constexpr PakTag pakTagSettings = MakePakTag('S', 'Z', 'V', 'O');

// "No entry" inside records; asks Put for a new id.
constexpr int32_t PakNoId = static_cast<int32_t>(0x8FFFFFFF);

namespace pakHeader {
constexpr uint32_t size = 154;
constexpr uint32_t recipe = 16;
constexpr uint32_t recipeSize = 16;
constexpr uint32_t indexOffset = 64;
constexpr uint32_t indexSize = 68;
constexpr uint32_t archiveStart = 140;
constexpr uint32_t scrambleScheme = 148;
constexpr uint32_t compressScheme = 149;
constexpr uint32_t magic = 150;
constexpr PakTag magicValue = MakePakTag('p', 'a', 'k', 'h');
}  // namespace pakHeader

namespace pakIndex {
constexpr uint32_t tag = 0;
constexpr uint32_t reserved = 4;
constexpr uint32_t capacity = 8;
constexpr uint32_t count = 12;
constexpr uint32_t slots = 16;
constexpr uint32_t slotSize = 23;
constexpr uint32_t growth = 200;
constexpr PakTag tagValue = MakePakTag('p', 'a', 'k', 'i');

constexpr uint32_t SizeFor(uint32_t capacity) { return slots + slotSize * capacity; }
}  // namespace pakIndex

namespace pakSlot {
constexpr uint32_t tag = 0;
constexpr uint32_t id = 4;
constexpr uint32_t offset = 8;
constexpr uint32_t storedSize = 12;
constexpr uint32_t fullSize = 16;
constexpr uint32_t compressScheme = 20;
constexpr uint32_t scrambleScheme = 21;
constexpr uint32_t deleted = 22;
}  // namespace pakSlot

// Compression and scrambling scheme codes of slots and header.
constexpr uint8_t pakCompressNone = 0;
constexpr uint8_t pakCompressStored = 1;
constexpr uint8_t pakCompressZlib = 2;
constexpr uint8_t pakScrambleNone = 0;
constexpr uint8_t pakScrambleRecipe = 1;

// One index slot in memory.
struct PakSlot {
    PakTag tag = 0;
    int32_t id = 0;
    uint32_t offset = 0;
    uint32_t storedSize = 0;
    uint32_t fullSize = 0;
    uint8_t compressScheme = 0;
    uint8_t scrambleScheme = 0;
    uint8_t deleted = 0;

    bool IsLive() const { return deleted == 0; }
};
