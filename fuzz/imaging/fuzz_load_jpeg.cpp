// LoadJPEG on arbitrary bytes.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "fuzz_file.h"
#include "imaging/bitmap.h"

namespace {

struct Errors {
    jpeg_error_mgr standard;
    std::jmp_buf exitPoint;
};

void Exit(j_common_ptr info) { std::longjmp(reinterpret_cast<Errors*>(info->err)->exitPoint, 1); }
void Quiet(j_common_ptr, int) {}

// Width times height from the stream's frame header; 0 when there is none.
uint64_t PixelCount(const uint8_t* data, size_t size) {
    jpeg_decompress_struct info{};
    Errors errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = Exit;
    errors.standard.emit_message = Quiet;
    if (setjmp(errors.exitPoint)) {
        jpeg_destroy_decompress(&info);
        return 0;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    uint64_t pixels = static_cast<uint64_t>(info.image_width) * info.image_height;
    jpeg_destroy_decompress(&info);
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (PixelCount(data, size) > fuzzMostPixels) return 0;
    std::string path = WriteScratchFile(".jpg", data, size);
    cBitmap bitmap;
    uint32_t result = bitmap.LoadJPEG(path.c_str(), 0);
    if ((result == 0) != (bitmap.bits != nullptr)) std::abort();  // pixels exactly on success
    return 0;
}
