// Starting programs and reading a registry key's default value (Windows only).
#pragma once

#include <windows.h>

#include <string>

#include "support/error_codes.h"

// Reads the default (unnamed) value of root\subKey into destination (at least
// 260 bytes). Returns the Windows error code, 0 on success; on failure the
// destination is unchanged.
ErrorCode ReadDefaultValue(HKEY root, const char* subKey, char* destination);

// The command line RunProgram starts: the program's short (8.3) path, a blank
// and the arguments; either part may be null. A program whose short path
// cannot be had (it names no file) is used as given.
std::string ProgramCommandLine(const char* program, const char* arguments);

// Starts the program; with `wait`, returns only when it has ended. Returns 1
// when it was started, 0 otherwise (the Windows error stays available).
int RunProgram(const char* program, const char* arguments, bool wait);
