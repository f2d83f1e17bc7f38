// Turns a failed COM result into the exception that the movie window reports.
#pragma once

#include <windows.h>

#include <string>

// "<what>: <system text> (0x<code>)", or without the text when the system has
// none. The system's trailing period and line break are dropped so that the
// movie window can append its own sentence.
std::string ComErrorText(const std::string& what, HRESULT result);

// Throws std::runtime_error with ComErrorText when `result` is a failure.
void CheckCom(HRESULT result, const std::string& what);
