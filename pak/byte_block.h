// Little-endian fields inside a byte block, with every access checked
// against the block's size. Archive records, the index and the header are
// read and written only through this, never by casting memory to a struct,
// so the bytes are the same whatever the compiler's layout or endianness.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

class cByteBlock {
public:
    cByteBlock(uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t U8(size_t offset) const { return data_[Checked(offset, 1)]; }
    uint32_t U32(size_t offset) const {
        const uint8_t* p = data_ + Checked(offset, 4);
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }

    void SetU8(size_t offset, uint8_t value) { data_[Checked(offset, 1)] = value; }
    void SetU32(size_t offset, uint32_t value) {
        uint8_t* p = data_ + Checked(offset, 4);
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
        p[3] = uint8_t(value >> 24);
    }
    void SetI32(size_t offset, int32_t value) { SetU32(offset, static_cast<uint32_t>(value)); }

private:
    // A field outside the block is a programming error in the caller's
    // layout, never a property of the file: the sizes were checked before.
    size_t Checked(size_t offset, size_t width) const {
        if (offset > size_ || width > size_ - offset) throw std::out_of_range("cByteBlock - field outside the block");
        return offset;
    }

    uint8_t* data_;
    size_t size_;
};
