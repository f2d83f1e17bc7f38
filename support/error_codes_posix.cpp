#include <cerrno>

#include "support/error_codes.h"

namespace {

// The Windows texts of the few system codes that the POSIX side produces.
struct SystemText {
    ErrorCode code;
    const char* text;
};

constexpr SystemText systemTexts[] = {
    {sysFileNotFound, "The system cannot find the file specified."},
    {3, "The system cannot find the path specified."},
    {sysAccessDenied, "Access is denied."},
    {8, "Not enough memory resources are available to process this command."},
    {32, "The process cannot access the file because it is being used by another process."},
    {sysHandleEof, "Reached the end of the file."},
    {80, "The file exists."},
    {87, "The parameter is incorrect."},
    {112, "There is not enough space on the disk."},
    {131, "An attempt was made to move the file pointer before the beginning of the file."},
};

// The thread's last error in Windows terms; errno is mapped when it is read.
thread_local ErrorCode lastError = 0;

}  // namespace

std::string SystemErrorText(ErrorCode code) {
    for (const SystemText& entry : systemTexts) {
        if (entry.code == code) return entry.text;
    }
    return std::string();
}

ErrorCode LastErrorCode() { return lastError == 0 ? errNoErrorInfo : lastError; }

void SetLastErrorCode(ErrorCode code) { lastError = code; }
