#include "support/file.h"

#include <algorithm>
#include <memory>

void CopyRange(cFile& source, cFile& destination, uint32_t count) {
    if (count == 0) return;
    // One buffer per call, never larger than a piece: copying a large entry
    // costs no more memory than copying a small one.
    constexpr uint32_t pieceSize = 8192;
    const uint32_t bufferSize = std::min(count, pieceSize);
    std::unique_ptr<char[]> buffer(new char[bufferSize]);
    for (uint32_t remaining = count; remaining > 0;) {
        const uint32_t piece = std::min(remaining, bufferSize);
        source.Read(buffer.get(), piece);
        destination.Write(buffer.get(), piece);
        remaining -= piece;
    }
}
