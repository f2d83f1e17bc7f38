/*
 * Reads little-endian numbers, texts and bit fields that start at each byte's top bit, from a
 * block it only borrows, and throws through ThrowDamaged when a read would pass the block's end.
 * Every byte read goes through Bytes, which first drops any partly used bit byte, so bit fields
 * and byte fields can follow one another in one record.
 */
#include "swf/format/reader.h"

#include "swf/format/movie_error.h"

#include <cstring>

namespace swf {

void ThrowDamaged(const char* what) { throw cMovieError(std::string("The movie is damaged: ") + what); }

const uint8_t* cReader::Bytes(size_t count) {
    // A byte read after bit fields starts at the next whole byte, and the unread low bits of the
    // last bit byte are discarded.
    Align();
    if (count > Remaining()) ThrowDamaged("a record reads past the end of its data.");
    const uint8_t* at = data_ + pos_;
    pos_ += count;
    return at;
}

uint8_t cReader::U8() { return *Bytes(1); }

uint16_t cReader::U16() {
    const uint8_t* b = Bytes(2);
    return uint16_t(b[0] | b[1] << 8);
}

uint32_t cReader::U32() {
    const uint8_t* b = Bytes(4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

float cReader::F32() {
    uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string cReader::CString() {
    Align();
    const void* end = std::memchr(data_ + pos_, 0, Remaining());
    if (!end) ThrowDamaged("a text has no end.");
    size_t length = static_cast<const uint8_t*>(end) - (data_ + pos_);
    std::string text(reinterpret_cast<const char*>(Bytes(length)), length);
    Skip(1);
    return text;
}

std::vector<uint8_t> cReader::Copy(size_t count) {
    const uint8_t* at = Bytes(count);
    return std::vector<uint8_t>(at, at + count);
}

cReader cReader::Sub(size_t count) { return cReader(Bytes(count), count); }

uint32_t cReader::UBits(unsigned count) {
    uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i) {
        // Bits are taken from the top of each byte: from 0xB4 (10110100), UBits(3) gives 101 = 5
        // and leaves five bits for the next call.
        if (bitsLeft_ == 0) {
            if (pos_ >= size_) ThrowDamaged("a bit field reads past the end of its data.");
            bitBuffer_ = data_[pos_++];
            bitsLeft_ = 8;
        }
        --bitsLeft_;
        value = value << 1 | ((bitBuffer_ >> bitsLeft_) & 1);
    }
    return value;
}

int32_t cReader::SBits(unsigned count) {
    if (count == 0) return 0;
    uint32_t value = UBits(count);
    // Copies the top bit upward: the three bits 101 (5) become -3. At 32 bits the value already
    // holds its sign, and the shift would be undefined.
    if (count < 32 && (value >> (count - 1)) & 1) value |= ~uint32_t(0) << count;
    return int32_t(value);
}

void cReader::CheckCount(size_t count, size_t minBytesEach) const {
    // Divides rather than multiplying count by minBytesEach, which could overflow: with 10 bytes
    // left and 2 bytes each, up to 5 pass.
    if (minBytesEach != 0 && count > Remaining() / minBytesEach) ThrowDamaged("a count is larger than its data.");
}

}  // namespace swf
