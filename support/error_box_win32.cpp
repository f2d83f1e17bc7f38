/*
 * Composes a failure message from an optional prefix, the code's text and an optional suffix, and
 * shows it in a warning box owned by the given window.
 */
#include "support/error_box.h"

std::string ErrorReportText(ErrorCode code, const char* prefix, const char* suffix) {
    std::string text;
    if (prefix && *prefix) text = std::string(prefix) + " ";
    text += ErrorText(code);
    if (suffix && *suffix) text += std::string(" ") + suffix;
    return text;
}

void ReportError(HWND owner, ErrorCode code, const char* prefix, const char* suffix) {
    ErrorBox(owner, ErrorReportText(code, prefix, suffix).c_str());
}

int ErrorBox(HWND owner, const char* text) {
    return MessageBoxA(owner, text, "Error", MB_ICONEXCLAMATION | MB_OK);
}
