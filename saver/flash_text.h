// Conversions between the system's ANSI texts and the control's wide strings.
#pragma once

#include <string>

// Characters without an ANSI form become the code page's default character.
std::string AnsiFromWide(const std::wstring& text);
std::wstring WideFromAnsi(const std::string& text);
