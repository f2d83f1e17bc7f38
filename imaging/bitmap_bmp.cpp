// Reading Windows BMP files in their plain layout:
//   0   14 bytes        file header; only its "BM" signature is looked at
//   14  40 bytes        information header, read straight into `header`
//   54  4 × ColorCount  colour table
//   ..  ImageBytes      pixel data, read in one piece into the pixel block
// The file header's data offset and the header's own size are not used.
#include <cstring>

#include "imaging/bitmap.h"
#include "imaging/image_error.h"
#include "support/file.h"

void cBitmap::LoadBMP(const char* path, uint32_t offset) {
    cFile file;
    file.Open(path, fileAccessRead, fileShareRead | fileShareWrite);
    try {
        file.Seek(static_cast<int32_t>(offset), fileBegin);
        ReadBMP(file);
    } catch (...) {
        file.Close();
        throw;
    }
    file.Close();
}

static uint32_t BytesLeft(cFile& file) {
    uint32_t size = file.GetSize();
    uint32_t position = file.Seek(0, fileCurrent);
    return position < size ? size - position : 0;
}

void cBitmap::ReadBMP(cFile& file) {
    try {
        uint8_t fileHeader[14];
        file.Read(fileHeader, sizeof fileHeader);
        if (fileHeader[0] != 'B' || fileHeader[1] != 'M') ThrowImageError(errFormat);

        file.Read(&header, sizeof header);
        // Top-down pictures (negative height) are not supported.
        if (!IsSupported() || header.biHeight <= 0) ThrowImageError(errFormat);
        uint32_t colorCount = ColorCount();
        if (colorCount != 0) file.Read(colors, colorCount * sizeof(RgbQuad));

        uint32_t rowsBytes = 0;
        if (!RowBlockBytes(header.biWidth, header.biHeight, header.biBitCount, rowsBytes)) {
            ThrowImageError(errFormat);
        }
        uint32_t dataBytes = ImageBytes();
        if (dataBytes > rowsBytes) {
            // Only run-length data may be longer than its rows, and it must be
            // in the file before a block that big is taken for it.
            if (header.biCompression == compressionRgb || dataBytes > BytesLeft(file)) {
                ThrowImageError(errFormat);
            }
        }
        AllocateBits();
        file.Read(bits, dataBytes);
        if (header.biCompression == compressionRgb) {
            std::memset(bits + dataBytes, 0, rowsBytes - dataBytes);
        }
        Decompress();
    } catch (...) {
        Free();
        throw;
    }
}
