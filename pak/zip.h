// cZip: whole-buffer zlib compression and decompression, one call each.
// Streams are standard zlib streams (header, deflate data, Adler-32), so any
// zlib reads what any zlib wrote. A cZip is made for one call and dropped.
#pragma once

#include <cstdint>

class cZip {
public:
    virtual ~cZip() = default;

    // A new malloc'd buffer holding the zlib stream (default level), or null
    // with compressedSize 0 when memory is short or zlib fails.
    virtual uint8_t* Compress(const uint8_t* source, uint32_t sourceSize, uint32_t* compressedSize);

    // A new malloc'd buffer of fullSize bytes, or null when memory is short or
    // the stream cannot be decoded.
    virtual uint8_t* DecompressAlloc(const uint8_t* source, uint32_t sourceSize, uint32_t fullSize);

    // Decodes the stream into destination, which holds exactly fullSize
    // bytes. Throws the zlib failure's text; a stream that decodes to fewer
    // or more than fullSize bytes is refused too.
    virtual void Decompress(const uint8_t* source, uint32_t sourceSize, uint32_t fullSize, uint8_t* destination);
};
