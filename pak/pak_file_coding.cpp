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

uint32_t cPakFile::EncodeAndWrite(cFile& file, const uint8_t* data, uint32_t size, uint8_t scrambleScheme,
                                  uint8_t& compressScheme) {
    if (scrambleScheme > pakScrambleRecipe) throw std::runtime_error("Uknown encryption scheme.");
    EncodedBuffer encoded = CompressBuffer(data, size, compressScheme);
    uint8_t* work = encoded.owned ? const_cast<uint8_t*>(encoded.bytes) : nullptr;
    // Neither the caller's data nor the index in memory is changed by writing.
    if (!work && scrambleScheme != pakScrambleNone) {
        work = static_cast<uint8_t*>(std::malloc(encoded.size == 0 ? 1 : encoded.size));
        if (!work) throw std::runtime_error("Memory allocation failed.");
        std::memcpy(work, encoded.bytes, encoded.size);
    }
    cGuard guard(work);
    if (work) Scramble(Recipe(), work, encoded.size, scrambleScheme);
    file.Write(work ? work : encoded.bytes, encoded.size);
    return encoded.size;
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
