// Entry coding: on writing, compress first and scramble the compressed
// bytes; on reading, unscramble first and then decompress. The stored size
// of a compressed entry is therefore the size of its zlib stream.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "pak/guard.h"
#include "pak/pak_file.h"
#include "pak/zip.h"

namespace {

struct EncodedBuffer {
    const uint8_t* bytes;
    uint32_t size;
    bool owned;  // a buffer of our own, free to scramble in place
};

// Code 0 and 1 keep the data as it is; code 2 keeps the zlib stream only
// when it is smaller than the data (and otherwise switches the code to 0).
// A failing compressor also stores the data plain: a zlib slot must never
// record a stored size of 0.
EncodedBuffer CompressBuffer(const uint8_t* data, uint32_t size, uint8_t& compressScheme) {
    if (compressScheme == pakCompressNone || compressScheme == pakCompressStored) return {data, size, false};
    if (compressScheme != pakCompressZlib) throw std::runtime_error("Unknown compression scheme.");
    uint32_t compressedSize = 0;
    uint8_t* compressed = std::make_unique<cZip>()->Compress(data, size, &compressedSize);
    if (compressed && compressedSize > 0 && compressedSize < size) return {compressed, compressedSize, true};
    std::free(compressed);
    compressScheme = pakCompressNone;
    return {data, size, false};
}

}  // namespace

PakCompressedEntry CompressEntry(const uint8_t* data, uint32_t size, uint8_t compressScheme) {
    PakCompressedEntry entry;
    entry.fullSize = size;
    entry.compressScheme = compressScheme;
    EncodedBuffer encoded = CompressBuffer(data, size, entry.compressScheme);
    entry.storedSize = encoded.size;
    if (encoded.owned) {
        entry.bytes.reset(const_cast<uint8_t*>(encoded.bytes));
        return entry;
    }
    // Stored plain: the entry keeps its own copy of the caller's data.
    entry.bytes.reset(static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size)));
    if (!entry.bytes) throw std::runtime_error("Memory allocation failed.");
    std::memcpy(entry.bytes.get(), data, size);
    return entry;
}

uint32_t cPakFile::EncodeAndWrite(cFile& file, const uint8_t* data, uint32_t size, uint8_t scrambleScheme,
                                  uint8_t& compressScheme) {
    if (scrambleScheme > pakScrambleRecipe) throw std::runtime_error("Uknown encryption scheme.");
    EncodedBuffer encoded = CompressBuffer(data, size, compressScheme);
    cGuard guard(encoded.owned ? const_cast<uint8_t*>(encoded.bytes) : nullptr);
    return ScrambleAndWrite(file, encoded.bytes, encoded.size, encoded.owned, scrambleScheme);
}

// Scrambles in place only a buffer of our own: neither the caller's data nor
// the index in memory is changed by writing.
uint32_t cPakFile::ScrambleAndWrite(cFile& file, const uint8_t* bytes, uint32_t size, bool ownBuffer,
                                    uint8_t scrambleScheme) {
    if (scrambleScheme > pakScrambleRecipe) throw std::runtime_error("Uknown encryption scheme.");
    uint8_t* copy = nullptr;
    if (!ownBuffer && scrambleScheme != pakScrambleNone) {
        copy = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
        if (!copy) throw std::runtime_error("Memory allocation failed.");
        std::memcpy(copy, bytes, size);
    }
    cGuard guard(copy);
    uint8_t* work = ownBuffer ? const_cast<uint8_t*>(bytes) : copy;
    if (work) Scramble(Recipe(), work, size, scrambleScheme);
    file.Write(work ? work : bytes, size);
    return size;
}

void cPakFile::ReadAndDecode(cFile& file, uint8_t* destination, uint32_t storedSize, uint32_t fullSize,
                             uint8_t scrambleScheme, uint8_t compressScheme) {
    if (compressScheme == pakCompressNone || compressScheme == pakCompressStored) {
        file.Read(destination, fullSize);
        Unscramble(Recipe(), destination, fullSize, scrambleScheme);
        return;
    }
    auto* stored = static_cast<uint8_t*>(std::malloc(storedSize == 0 ? 1 : storedSize));
    if (!stored) throw std::runtime_error("Memory allocation failed.");
    cGuard guard(stored);
    file.Read(stored, storedSize);
    Unscramble(Recipe(), stored, storedSize, scrambleScheme);
    if (compressScheme != pakCompressZlib) throw std::runtime_error("Unknown compression scheme.");
    std::make_unique<cZip>()->Decompress(stored, storedSize, fullSize, destination);
}
