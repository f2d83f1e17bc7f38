// JPEG decoding through libjpeg into a bottom-up 24-bit bitmap.
//
// libjpeg reports a fatal error by calling the error manager's error_exit,
// which must not return. Ours jumps back to the set-up point in DecodeJpeg
// (setjmp/longjmp: the frames in between are libjpeg's C code, which an
// exception could not cross). Between that point and the jump DecodeJpeg
// keeps nothing that needs destroying. Warnings (a truncated stream among
// them) are dropped, so decoding goes on past them.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "imaging/bitmap.h"
#include "support/error_codes.h"

namespace {

struct JpegErrorManager {
    jpeg_error_mgr standard;  // first: libjpeg sees only this part
    std::jmp_buf exitPoint;
};

void ExitToLoader(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->exitPoint, 1);
}

void DropMessage(j_common_ptr, int) {}

uint8_t ScaledProduct(uint32_t a, uint32_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// One scanline of samples into one bitmap row (blue, green, red).
// Four-component samples are CMYK; with Adobe's marker they are stored
// inverted, as Adobe's programs write them.
void StoreRow(const JSAMPLE* samples, int components, bool invertedCmyk, uint32_t width, uint8_t* row) {
    for (uint32_t i = 0; i < width; ++i, row += 3) {
        switch (components) {
        case 1:
            row[0] = row[1] = row[2] = samples[0];
            break;
        case 3:
            row[0] = samples[2];
            row[1] = samples[1];
            row[2] = samples[0];
            break;
        default: {
            uint32_t cyan = samples[0], magenta = samples[1], yellow = samples[2], black = samples[3];
            if (!invertedCmyk) {
                cyan = 255 - cyan;
                magenta = 255 - magenta;
                yellow = 255 - yellow;
                black = 255 - black;
            }
            row[0] = ScaledProduct(yellow, black);
            row[1] = ScaledProduct(magenta, black);
            row[2] = ScaledProduct(cyan, black);
        }
        }
        samples += components;
    }
}

}  // namespace

uint32_t cBitmap::LoadJPEG(const char* path, uint32_t offset) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return errOpen;
    uint32_t result = errSeek;
    // An offset beyond the range of long turns negative, which fseek refuses.
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0) {
        result = DecodeJpeg(file);
    }
    std::fclose(file);
    return result;
}

uint32_t cBitmap::DecodeJpeg(std::FILE* file) {
    // Zeroed, so that a failure while it is being created can still be cleaned up.
    jpeg_decompress_struct info{};
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = ExitToLoader;
    errors.standard.emit_message = DropMessage;
    if (setjmp(errors.exitPoint)) {
        jpeg_destroy_decompress(&info);
        Free();
        return errFormat;
    }

    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    uint32_t result = ReadJpegRows(info);
    if (result == 0) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return result;
}

uint32_t cBitmap::ReadJpegRows(jpeg_decompress_struct& info) {
    int components = info.output_components;
    if (components != 1 && components != 3 && components != 4) {
        // Other counts are not gray, RGB or CMYK; reading them as RGB would
        // run past the sample row.
        return errFormat;
    }
    uint32_t width = info.output_width;
    uint32_t height = info.output_height;
    uint32_t blockBytes = 0;
    if (!RowBlockBytes(width, height, 24, blockBytes) || !AllocateBlock(blockBytes)) return errMemory;
    rowBytes = RowBytes(width, 24);
    std::memset(&header, 0, sizeof header);
    header.biSize = sizeof header;
    header.biWidth = static_cast<int32_t>(width);
    header.biHeight = static_cast<int32_t>(height);
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = compressionRgb;

    JSAMPARRAY samples = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                   width * components, 1);
    bool invertedCmyk = info.saw_Adobe_marker;
    // The first scanline is the top row: the last one in memory.
    while (info.output_scanline < height) {
        uint8_t* row = bits + static_cast<size_t>(height - 1 - info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&info, samples, 1);
        StoreRow(samples[0], components, invertedCmyk, width, row);
    }
    return 0;
}
