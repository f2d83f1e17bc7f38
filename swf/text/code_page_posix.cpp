// Outside Windows there is no system code page that movies were made for:
// older movies are read as Windows-1252, the code page of most machines they
// were authored on (a superset of ISO-8859-1 in printable characters).
#include "swf/text/text_encoding.h"

namespace swf {

namespace {

// 0x80..0x9F; the five places that the code page leaves empty map to
// themselves, as Windows does.
constexpr char16_t highControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::u32string DecodeSystemCodePage(const std::string& bytes) {
    std::u32string text;
    text.reserve(bytes.size());
    for (unsigned char byte : bytes) text += byte >= 0x80 && byte < 0xA0 ? highControls[byte - 0x80] : byte;
    return text;
}

}  // namespace swf
