// cBitmap: a device-independent bitmap in memory, laid out as GDI expects.
//
// `header` is directly followed by the 256-entry colour table, so &header is a
// valid BITMAPINFO. Pixel rows are stored bottom-up in one locked block
// (`hBits`/`bits`); `bits` is non-null exactly when the bitmap holds pixels.
// A bitmap is filled once after construction.
//
// Failures raise std::runtime_error with the user-visible text, mostly
// "The file format is invalid or unrecognized." (errFormat).
#pragma once

#include <cstdint>
#include <cstdio>

#include "imaging/bitmap_info.h"

#ifdef _WIN32
#include <windows.h>
#endif

class cFile;
struct jpeg_decompress_struct;

class cBitmap {
public:
    BitmapInfoHeader header;
    RgbQuad colors[256];
    void* hBits;       // the block's handle (an HGLOBAL on Windows)
    uint8_t* bits;     // the locked block; null when there are no pixels
    uint32_t rowBytes; // bytes per stored row, padding included

    cBitmap();
    ~cBitmap();
    cBitmap(const cBitmap&) = delete;
    cBitmap& operator=(const cBitmap&) = delete;

    // Releases the pixel block, if any. Header, colours and rowBytes stay.
    void Free();

    // Bytes per row for 1, 4, 8 and 24 bits per pixel: a multiple of 4.
    static uint32_t RowBytes(uint32_t width, uint32_t bitCount);
    // Colour-table entries a BMP file stores for this header.
    uint32_t ColorCount() const;
    // Pixel-data bytes a BMP file stores: biSizeImage, or the rows when 0.
    uint32_t ImageBytes() const;
    // Accepts 1 and 24 bits uncompressed, 4 bits plain or RLE4, 8 bits plain
    // or RLE8, with at most 256 colours.
    bool IsSupported() const;

    // Sets rowBytes and allocates the pixel block: rowBytes × biHeight bytes,
    // or biSizeImage when that is more and the data is run-length encoded
    // (compressed data can be longer than the rows it decodes to). Raises
    // errFormat for a size that is not positive or does not fit in 32 bits,
    // errMemory when the block cannot be had.
    void AllocateBits();

    // Decodes RLE8 or RLE4 data held in the pixel block (biSizeImage bytes)
    // into rows; other data stays as it is.
    void Decompress();
    void DecodeRLE8();
    void DecodeRLE4();

    // Reads a plain BMP file (14-byte file header, 40-byte information header,
    // colour table, pixel data) at `offset` in the file at `path`; cFile's
    // errors pass on unchanged.
    void LoadBMP(const char* path, uint32_t offset);
    // The same from an open file at its current position.
    void ReadBMP(cFile& file);

    // Decodes a JPEG stream at `offset` in the file at `path` into a 24-bit
    // bitmap. Returns 0, or errOpen, errSeek, errFormat or errMemory.
    uint32_t LoadJPEG(const char* path, uint32_t offset);

#ifdef _WIN32
    // Copies the picture at its own size to (x, y) of `dc` with raster
    // operation `rop`. Only for a bitmap that holds pixels. False on GDI_ERROR.
    bool Draw(HDC dc, int x, int y, DWORD rop) const;
    // The same, stretched to width × height (a dialog laid out for a dense screen).
    bool StretchDraw(HDC dc, int x, int y, int width, int height, DWORD rop) const;
#endif

private:
    // The size of the decoded rows, rowBytes × height, refusing dimensions
    // that are not positive or whose size does not fit in 32 bits.
    static bool RowBlockBytes(int32_t width, int32_t height, uint32_t bitCount, uint32_t& bytes);
    // Takes a new block of `size` bytes as the pixel block; false when short
    // of memory.
    bool AllocateBlock(uint32_t size);
    // Puts `block` in place of the current pixel block (whose memory goes).
    void ReplaceBlock(void* handle, uint8_t* block);
    // DecodeRLE8 and DecodeRLE4: the rows go into a new block that replaces
    // the compressed data.
    void DecodeRle(bool fourBit);
    // LoadJPEG once the file is open and positioned.
    uint32_t DecodeJpeg(std::FILE* file);
    // Allocates the 24-bit rows and fills them from a started decompressor.
    // libjpeg's fatal errors leave through DecodeJpeg's jump point.
    uint32_t ReadJpegRows(jpeg_decompress_struct& info);
};
