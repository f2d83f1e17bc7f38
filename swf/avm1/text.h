// Character-level operations on UTF-8 texts, for the string actions and
// the String class. Positions and lengths count characters (code points),
// as the format's player counts them from version 6.
#pragma once

#include <cstdint>
#include <string>

namespace swf {

size_t Utf8Length(const std::string& s);
// Code point at character `index`; 0 past the end.
uint32_t Utf8CharAt(const std::string& s, size_t index);
std::string Utf8Encode(uint32_t codePoint);
// `count` characters from character `start`; both are clamped to the text,
// and a negative or NaN count means none.
std::string Utf8Substring(const std::string& s, double start, double count);
std::string SubstringBytes(const std::string& s, double start, double count);
// Byte offset of character `index` (the text's size past the end).
size_t Utf8Offset(const std::string& s, size_t index);
// Character index of a byte offset.
size_t Utf8IndexOf(const std::string& s, size_t byteOffset);

}  // namespace swf
