#include <windows.h>

#include "support/error_codes.h"

std::string SystemErrorText(ErrorCode code) {
    // The width mask keeps Windows from inserting line breaks; inserts such as
    // %1 stay as they are, since we never pass arguments.
    char text[512];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | 0xFF,
                                  nullptr, code, 0, text, sizeof text, nullptr);
    // With the width mask Windows ends a line in a blank instead of a line
    // break; it is dropped so that "text, a blank, the file name" reads right.
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\r' || text[length - 1] == '\n')) --length;
    return std::string(text, length);
}

ErrorCode LastErrorCode() {
    DWORD code = GetLastError();
    return code == 0 ? errNoErrorInfo : code;
}

void SetLastErrorCode(ErrorCode code) { SetLastError(code); }
