// The decoders read files, so each input is written to a scratch file first.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string WriteScratchFile(const char* extension, const uint8_t* data, size_t size) {
    std::string path = "/tmp/zv-fuzz-" + std::to_string(getpid()) + extension;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "";
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}

// Pictures bigger than this are skipped: decoding them is correct but slow,
// and their blocks would hit the fuzzer's memory limit.
constexpr uint64_t fuzzMostPixels = 1 << 18;
