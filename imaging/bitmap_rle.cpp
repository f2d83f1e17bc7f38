// Run-length decoding of BMP pixel data (BI_RLE8 and BI_RLE4).
//
// The compressed stream is a list of records of two bytes, first and second:
//   first > 0        encoded run: `first` pixels of value `second` (RLE4: the
//                    high and the low nibble of `second`, alternately)
//   00 00            end of line: column 0 of the next row
//   00 01            end of bitmap
//   00 02 dx dy      delta: move right by dx and up by dy rows
//   00 n (n >= 3)    absolute run: n pixels stored literally (RLE4: a nibble
//                    each, high first), padded to an even number of bytes
// Row 0 is the first row in memory, the bottom of the picture. Runs are not
// clipped at the end of a row; they go on into the following bytes. Every
// record is checked against the end of the stream and every run against the
// end of the decoded block before anything is stored.
#include <algorithm>
#include <cstring>

#include "imaging/bitmap.h"
#include "imaging/image_error.h"
#include "imaging/pixel_block.h"

namespace {

class RleDecoder {
public:
    RleDecoder(const uint8_t* data, uint32_t dataBytes, uint8_t* rows, uint32_t rowBytes, uint32_t height,
               bool fourBit)
        : data(data), dataBytes(dataBytes), rows(rows), rowBytes(rowBytes), height(height),
          blockBytes(static_cast<uint64_t>(rowBytes) * height), fourBit(fourBit) {}

    // Decodes up to the end-of-bitmap record; raises errFormat on bad data.
    void Decode() {
        for (;;) {
            Need(2);
            uint8_t first = data[position++];
            uint8_t second = data[position++];
            if (first != 0) {
                StoreRun(first, second);
            } else if (second == 0) {
                x = 0;
                MoveUp(1);
            } else if (second == 1) {
                return;
            } else if (second == 2) {
                Need(2);
                MoveRight(data[position++]);
                MoveUp(data[position++]);
            } else {
                StoreLiteral(second);
            }
        }
    }

private:
    const uint8_t* data;
    uint32_t dataBytes;
    uint32_t position = 0;  // never beyond dataBytes
    uint8_t* rows;
    uint32_t rowBytes;
    uint32_t height;
    uint64_t blockBytes;
    bool fourBit;
    // The write position. Both stop growing once they are past the block, so
    // no amount of deltas can make them wrap round.
    uint64_t x = 0;
    uint64_t row = 0;

    void Need(uint32_t count) const {
        if (dataBytes - position < count) ThrowImageError(errFormat);
    }

    void MoveRight(uint64_t count) { x = std::min<uint64_t>(x + count, 2 * blockBytes); }
    void MoveUp(uint64_t count) { row = std::min<uint64_t>(row + count, height); }

    uint64_t RowStart() const { return row * rowBytes; }

    // Refuses a run of `count` pixels at the write position whose last byte
    // would lie outside the block.
    void CheckRoom(uint32_t count) const {
        uint64_t endColumn = x + count;
        uint64_t endByte = fourBit ? (endColumn + 1) / 2 : endColumn;
        if (RowStart() + endByte > blockBytes) ThrowImageError(errFormat);
    }

    // RLE4: a pixel at an even column starts its byte, one at an odd column
    // fills the low nibble.
    void StoreNibble(uint8_t value) {
        uint8_t* byte = rows + RowStart() + x / 2;
        if (x % 2 == 0) {
            *byte = static_cast<uint8_t>(value << 4);
        } else {
            *byte |= value;
        }
        ++x;
    }

    void StoreRun(uint32_t count, uint8_t value) {
        CheckRoom(count);
        if (fourBit) {
            for (uint32_t i = 0; i < count; ++i) StoreNibble(i % 2 == 0 ? value >> 4 : value & 0x0F);
        } else {
            std::memset(rows + RowStart() + x, value, count);
            x += count;
        }
    }

    void StoreLiteral(uint32_t count) {
        uint32_t literalBytes = fourBit ? (count + 1) / 2 : count;
        uint32_t padding = literalBytes % 2;
        Need(literalBytes + padding);
        CheckRoom(count);
        const uint8_t* literal = data + position;
        if (fourBit) {
            for (uint32_t i = 0; i < count; ++i) {
                uint8_t byte = literal[i / 2];
                StoreNibble(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
            }
        } else {
            std::memcpy(rows + RowStart() + x, literal, count);
            x += count;
        }
        position += literalBytes + padding;
    }
};

}  // namespace

void cBitmap::DecodeRle(bool fourBit) {
    uint32_t height = static_cast<uint32_t>(header.biHeight);
    uint32_t blockBytes = rowBytes * height;
    void* handle = nullptr;
    uint8_t* rows = AllocatePixelBlock(blockBytes, handle);
    if (!rows) ThrowImageError(errMemory);
    // Pixels that no record writes (skipped by a delta or an early end of
    // line) show colour 0 rather than whatever the memory held.
    std::memset(rows, 0, blockBytes);
    try {
        RleDecoder(bits, header.biSizeImage, rows, rowBytes, height, fourBit).Decode();
    } catch (...) {
        FreePixelBlock(handle);
        throw;
    }
    ReplaceBlock(handle, rows);
    header.biCompression = compressionRgb;
    header.biSizeImage = 0;
}

void cBitmap::DecodeRLE8() { DecodeRle(false); }

void cBitmap::DecodeRLE4() { DecodeRle(true); }
