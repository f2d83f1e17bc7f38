#include "swf/text/text_encoding.h"

namespace swf {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::u32string DecodeUtf8(const std::string& bytes) {
    std::u32string text;
    text.reserve(bytes.size());
    size_t at = 0;
    while (at < bytes.size()) {
        const unsigned char lead = bytes[at];
        const int length = SequenceLength(lead);
        if (length == 0) {
            text += replacement;
            ++at;
            continue;
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        int taken = 1;
        while (taken < length && at + taken < bytes.size() && (bytes[at + taken] & 0xC0) == 0x80) {
            code = code << 6 | (bytes[at + taken] & 0x3F);
            ++taken;
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        const bool whole = taken == length;
        const bool valid = whole && code >= smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        text += valid ? code : replacement;
        // A cut-off sequence gives one replacement and leaves the byte that cut it off.
        at += taken;
    }
    return text;
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char32_t code : text) {
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = replacement;
        if (code < 0x80) {
            bytes += char(code);
        } else if (code < 0x800) {
            bytes += char(0xC0 | code >> 6);
            bytes += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += char(0xE0 | code >> 12);
            bytes += char(0x80 | (code >> 6 & 0x3F));
            bytes += char(0x80 | (code & 0x3F));
        } else {
            bytes += char(0xF0 | code >> 18);
            bytes += char(0x80 | (code >> 12 & 0x3F));
            bytes += char(0x80 | (code >> 6 & 0x3F));
            bytes += char(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

std::u32string DecodeMovieText(const std::string& bytes, int swfVersion) {
    return swfVersion >= 6 ? DecodeUtf8(bytes) : DecodeSystemCodePage(bytes);
}

}  // namespace swf
