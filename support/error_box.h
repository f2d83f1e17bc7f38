// Warning message boxes about failures (Windows only).
#pragma once

#include <windows.h>

#include <string>

#include "support/error_codes.h"

// "prefix text suffix": prefix and suffix, when given and not empty, are set
// off from the code's text by one blank.
std::string ErrorReportText(ErrorCode code, const char* prefix, const char* suffix);

// Shows ErrorReportText in ErrorBox; the box's answer is of no interest.
void ReportError(HWND owner, ErrorCode code, const char* prefix, const char* suffix);

// MessageBox titled "Error" with the warning icon and one OK button.
int ErrorBox(HWND owner, const char* text);
