// Diagnostic log: one text file next to the executable, one line per message.
//
// Messages pass a process-wide level mask that starts (and stays) at logError,
// so in normal operation trace lines are dropped and no file is touched.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

enum LogLevel : uint32_t {
    logError = 1,
    logInfo = 2,
    logMemory = 4,
    logHandle = 8,
    logTrace1 = 16,
    logTrace2 = 32,
};

// Formats and appends one line when `level` shares a bit with the mask.
// Conversions: %d %x %X %p %h %s %f %%; any other character after '%' is
// dropped and takes no argument.
void LogMessage(uint32_t level, const char* format, ...);

// The pieces of LogMessage, exposed so that they can be checked on their own.
const char* LevelTag(uint32_t level);
std::string LogFileNameFor(const std::string& executablePath);
void FormatLogText(char* out, size_t outSize, const char* format, va_list args);
