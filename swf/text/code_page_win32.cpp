// On Windows older movies' texts are in the system code page, as they were
// on the machine that played them.
#include "swf/text/text_encoding.h"

#include <windows.h>

namespace swf {

std::u32string DecodeSystemCodePage(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), wide.data(), length);
    // Double-byte code pages may give surrogate pairs.
    std::u32string text;
    text.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        const char32_t unit = wide[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
            text += 0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else {
            text += unit;
        }
    }
    return text;
}

}  // namespace swf
