/*
 * Converts between wide strings and narrow ones in the ANSI or UTF-8 code page with two calls
 * each. The first call asks for the needed length and the second fills a buffer of exactly that
 * length.
 */
#include "saver/flash_text.h"

#include <windows.h>

namespace {

std::string NarrowFromWide(UINT codePage, const std::wstring& text) {
    // An empty input returns early, because these conversion calls reject a zero length.
    if (text.empty()) {
        return std::string();
    }
    // The explicit length means no terminator is counted: L"abc" in UTF-8 gives size 3 and a
    // three-byte string.
    int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring WideFromNarrow(UINT codePage, const std::string& text) {
    if (text.empty()) {
        return std::wstring();
    }
    int size = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(size, L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
    return result;
}

}  // namespace

std::string AnsiFromWide(const std::wstring& text) { return NarrowFromWide(CP_ACP, text); }
std::wstring WideFromAnsi(const std::string& text) { return WideFromNarrow(CP_ACP, text); }
std::string Utf8FromWide(const std::wstring& text) { return NarrowFromWide(CP_UTF8, text); }
std::wstring WideFromUtf8(const std::string& text) { return WideFromNarrow(CP_UTF8, text); }
