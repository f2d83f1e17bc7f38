// Conversions between the system's ANSI texts, the built-in player's UTF-8
// texts and the control's wide strings.
#pragma once

#include <string>

// Characters without an ANSI form become the code page's default character.
std::string AnsiFromWide(const std::wstring& text);
std::wstring WideFromAnsi(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
std::wstring WideFromUtf8(const std::string& text);
