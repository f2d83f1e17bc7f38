/*
 * Keeps a running count of stored bytes and, only when the total exceeds 16 MiB and standard error
 * is a terminal, rewrites one stderr line in whole MiB; the destructor ends that line.
 */
#include "tools/zvpack/progress.h"

#include <cstdio>

namespace {
constexpr uint64_t mebibyte = 1 << 20;
constexpr uint64_t shownAbove = 16 * mebibyte;
}  // namespace

cProgress::cProgress(uint64_t totalBytes) : total_(totalBytes), shown_(totalBytes > shownAbove && StandardErrorIsTerminal()) {}

cProgress::~cProgress() {
    if (shown_) std::fprintf(stderr, "\n");
}

void cProgress::Advance(uint64_t bytes) {
    done_ += bytes;
    if (!shown_) return;
    // The carriage return rewrites the same line, and division truncates, so 5.9 MiB shows as 5.
    std::fprintf(stderr, "\rzvpack: stored %llu of %llu MiB", static_cast<unsigned long long>(done_ / mebibyte),
                 static_cast<unsigned long long>(total_ / mebibyte));
    std::fflush(stderr);
}
