// A little-endian byte and bit reader over a block it does not own. Every
// read is checked against the block's end: reading past it throws
// cMovieError, never touches the neighbour's bytes. Sub() hands out a reader
// bounded to the next n bytes, so a tag's loader cannot read the next tag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace swf {

class cReader {
public:
    cReader() = default;
    cReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ == size_; }

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int16_t S16() { return int16_t(U16()); }
    // 8.8 fixed point, signed.
    double Fixed8() { return S16() / 256.0; }
    float F32();
    // A zero-terminated text (the terminator is read, not returned).
    std::string CString();

    // The next `count` bytes, checked; the reader moves past them.
    const uint8_t* Bytes(size_t count);
    std::vector<uint8_t> Copy(size_t count);
    std::vector<uint8_t> Rest() { return Copy(Remaining()); }
    void Skip(size_t count) { Bytes(count); }
    cReader Sub(size_t count);

    // Bit fields, most significant bit first. Byte reads align first.
    uint32_t UBits(unsigned count);
    int32_t SBits(unsigned count);
    // 16.16 fixed point in `count` bits.
    double FBits(unsigned count) { return SBits(count) / 65536.0; }
    bool Flag() { return UBits(1) != 0; }
    void Align() { bitsLeft_ = 0; }

    // Refuses a count of items that cannot fit in the bytes left, each taking
    // at least `minBytesEach`: checked before anything is allocated for them.
    void CheckCount(size_t count, size_t minBytesEach) const;

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    uint8_t bitBuffer_ = 0;
    unsigned bitsLeft_ = 0;
};

}  // namespace swf
