// Reads one action's payload. Reads past the payload's end give zeros and
// empty texts, so a damaged action can never reach its neighbour's bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace swf {

class cActionReader {
public:
    cActionReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return pos_ >= size_; }
    uint8_t U8() { return pos_ < size_ ? data_[pos_++] : (pos_++, 0); }
    uint16_t U16() {
        uint16_t low = U8();
        return static_cast<uint16_t>(low | U8() << 8);
    }
    int16_t S16() { return static_cast<int16_t>(U16()); }
    uint32_t U32() {
        uint32_t low = U16();
        return low | static_cast<uint32_t>(U16()) << 16;
    }
    float Float() {
        uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    // The format stores a double's two 32-bit halves high half first.
    double Double() {
        uint64_t high = U32();
        uint64_t bits = high << 32 | U32();
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    std::string String() {
        size_t start = pos_ < size_ ? pos_ : size_;
        const void* zero = std::memchr(data_ + start, 0, size_ - start);
        size_t end = zero ? static_cast<const uint8_t*>(zero) - data_ : size_;
        pos_ = end + 1;
        return std::string(reinterpret_cast<const char*>(data_ + start), end - start);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace swf
