// The window handle that Windows passes after /p, /l and /a.
#include "saver/desktop_integration.h"

#include <cctype>
#include <cstdlib>

HWND ParseWindowHandle(const char* text) {
    if (*text == ':') ++text;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    // Handles travel as decimal numbers; only a live window is worth using.
    HWND window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(std::strtol(text, nullptr, 10)));
    return IsWindow(window) ? window : nullptr;
}
