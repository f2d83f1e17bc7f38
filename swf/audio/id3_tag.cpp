/*
 * Lists the text frames of an ID3v2.3 or 2.4 tag. The declared tag size is clamped to the bytes
 * given, and an optional extended header is skipped. Frames are then walked head by head until
 * padding, the tag's end, or a frame that overruns it. Frames beginning with T, except TXXX, and
 * COMM are kept. Their text is decoded to UTF-32 as their leading encoding byte says: Latin-1,
 * UTF-16 with or without a byte-order mark, or UTF-8.
 */
#include "swf/audio/id3_tag.h"

#include <algorithm>

namespace swf {
namespace {

constexpr size_t headBytes = 10;
constexpr size_t frameHeadBytes = 10;
constexpr uint8_t flagExtendedHeader = 0x40;

uint32_t SyncSafe(const uint8_t* p) {
    // Each byte gives 7 bits. The bytes 00 00 02 01 give 2 << 7 | 1 = 257.
    return uint32_t(p[0] & 0x7F) << 21 | uint32_t(p[1] & 0x7F) << 14 | uint32_t(p[2] & 0x7F) << 7 | (p[3] & 0x7F);
}

// Version 2.3 frame sizes are plain 32-bit numbers, not sync-safe.
uint32_t BigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

enum Encoding : uint8_t { latin1 = 0, utf16 = 1, utf16BigEndian = 2, utf8 = 3 };

bool Wide(uint8_t encoding) { return encoding == utf16 || encoding == utf16BigEndian; }

// Where the text that starts at `at` ends: its terminator (one zero byte,
// or two on an even step for UTF-16) or the end of the frame.
size_t TextEnd(const uint8_t* p, size_t at, size_t end, uint8_t encoding) {
    if (!Wide(encoding)) {
        while (at < end && p[at] != 0) ++at;
        return at;
    }
    while (at + 1 < end && (p[at] != 0 || p[at + 1] != 0)) at += 2;
    // Unterminated UTF-16 text runs to the frame's end, which drops a trailing odd byte.
    return at + 1 < end ? at : end;
}

// Past the terminator found by TextEnd.
size_t AfterTerminator(size_t textEnd, size_t end, uint8_t encoding) {
    // The min keeps the position inside the frame when no terminator was found.
    return std::min(end, textEnd + (Wide(encoding) ? 2 : 1));
}

std::u32string DecodeUtf16(const uint8_t* p, size_t size, bool bigEndian) {
    // A byte-order mark overrides the byte order that the encoding byte implies.
    if (size >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        bigEndian = p[0] == 0xFE;
        p += 2;
        size -= 2;
    }
    std::u32string text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        char32_t unit = bigEndian ? char32_t(p[i] << 8 | p[i + 1]) : char32_t(p[i + 1] << 8 | p[i]);
        // A high surrogate followed by a low one combines into one code point. D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < size) {
            const char32_t low = bigEndian ? char32_t(p[i + 2] << 8 | p[i + 3]) : char32_t(p[i + 3] << 8 | p[i + 2]);
            if (low >= 0xDC00 && low < 0xE000) {
                text += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
                continue;
            }
        }
        // Unpaired surrogates become U+FFFD.
        text += unit >= 0xD800 && unit < 0xE000 ? char32_t(0xFFFD) : unit;
    }
    return text;
}

// UTF-8 decoded loosely: a byte that does not continue a sequence stands
// for itself, as Latin-1 would read it.
std::u32string DecodeUtf8Loosely(const uint8_t* p, size_t size) {
    std::u32string text;
    for (size_t i = 0; i < size;) {
        const uint8_t lead = p[i];
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The lead byte's payload mask is 0x1F for two-byte sequences, 0x0F for three and 0x07 for
        // four.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        size_t n = 1;
        while (n < length && i + n < size && (p[i + n] & 0xC0) == 0x80) c = c << 6 | (p[i + n++] & 0x3F);
        // In a short or broken sequence the lead byte stands alone, and the bytes after it are
        // read again as new leads.
        if (n != length) {
            c = lead;
            n = 1;
        }
        text += c;
        i += n;
    }
    return text;
}

std::u32string Decode(const uint8_t* p, size_t size, uint8_t encoding) {
    switch (encoding) {
        case utf16: return DecodeUtf16(p, size, false);
        case utf16BigEndian: return DecodeUtf16(p, size, true);
        case utf8: return DecodeUtf8Loosely(p, size);
        // Latin-1, and any unknown encoding byte, maps each byte straight to the same code point.
        default: return std::u32string(p, p + size);
    }
}

// A T... frame's text, or COMM's after its language and description.
std::u32string FrameText(const std::string& id, const uint8_t* body, size_t size) {
    if (size == 0) return {};
    const uint8_t encoding = body[0];
    size_t at = 1;
    if (id == "COMM") {
        // COMM holds the encoding byte, a 3-byte language, then a terminated description and then
        // the text. Only the text is returned.
        if (size < 4) return {};
        at = AfterTerminator(TextEnd(body, 4, size, encoding), size, encoding);
    }
    return Decode(body + at, TextEnd(body, at, size, encoding) - at, encoding);
}

// Callers pass 4-byte IDs, so id[0] always exists.
bool Wanted(const std::string& id) { return (id[0] == 'T' && id != "TXXX") || id == "COMM"; }

}  // namespace

std::vector<Id3Frame> ReadId3Frames(const uint8_t* data, size_t size) {
    std::vector<Id3Frame> frames;
    if (size < headBytes || data[0] != 'I' || data[1] != 'D' || data[2] != '3') return frames;
    const uint8_t version = data[3];
    if (version != 3 && version != 4) return frames;
    // A declared size larger than the data is cut to what was given.
    const size_t end = headBytes + std::min<size_t>(SyncSafe(data + 6), size - headBytes);
    size_t at = headBytes;
    if ((data[5] & flagExtendedHeader) && at + 4 <= end) {
        // The version 2.4 extended header size counts its own 4 bytes, while version 2.3 leaves
        // them out, hence the added 4.
        const uint64_t skip = version == 4 ? SyncSafe(data + at) : 4 + uint64_t(BigEndian(data + at));
        // The size is compared with the room left instead of added to at, so a huge size cannot
        // overflow. It then ends the walk.
        at = skip <= end - at ? at + size_t(skip) : end;
    }
    // A zero byte where an ID would start marks padding, which ends the frames.
    while (at + frameHeadBytes <= end && data[at] != 0) {
        const std::string id(reinterpret_cast<const char*>(data + at), 4);
        const size_t bodySize = version == 4 ? SyncSafe(data + at + 4) : BigEndian(data + at + 4);
        at += frameHeadBytes;
        // A frame larger than the rest of the tag ends the list there.
        if (bodySize > end - at) break;
        if (Wanted(id)) frames.push_back({id, FrameText(id, data + at, bodySize)});
        at += bodySize;
    }
    return frames;
}

}  // namespace swf
