// ReadBMP, run-length data included, on arbitrary bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "fuzz_file.h"
#include "imaging/bitmap.h"
#include "support/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 26) {
        int32_t width, height;
        std::memcpy(&width, data + 18, 4);
        std::memcpy(&height, data + 22, 4);
        if (static_cast<uint64_t>(std::llabs(width)) * static_cast<uint64_t>(std::llabs(height)) > fuzzMostPixels) {
            return 0;
        }
    }
    std::string path = WriteScratchFile(".bmp", data, size);
    cFile file;
    file.Open(path.c_str(), fileAccessRead, fileShareRead);
    cBitmap bitmap;
    try {
        bitmap.ReadBMP(file);
    } catch (const std::runtime_error&) {
        if (bitmap.bits) std::abort();  // a failed read must leave no pixels
    }
    file.Close();
    return 0;
}
