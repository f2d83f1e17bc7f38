// Texts inside movies as code points. Version 6 and later store UTF-8;
// earlier movies store the code page of the machine they were made on, read
// as the system code page (Windows) or as Windows-1252 (elsewhere).
#pragma once

#include <string>

namespace swf {

// Malformed sequences (stray continuation bytes, overlong forms, surrogates,
// values past U+10FFFF, cut-off ends) each become U+FFFD.
std::u32string DecodeUtf8(const std::string& bytes);
std::string EncodeUtf8(const std::u32string& text);

std::u32string DecodeMovieText(const std::string& bytes, int swfVersion);

// The code page that older movies' texts are in; see code_page_*.cpp.
std::u32string DecodeSystemCodePage(const std::string& bytes);

}  // namespace swf
