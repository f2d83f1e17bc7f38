/*
 * Gives POSIX builds the Windows error model: a per-thread last error code, Windows texts for the
 * codes this side produces, and a table that turns errno values into those codes.
 * SetLastErrorFromErrno stores the table's result as the thread's last error. LastErrorCode and
 * then ErrorText read it back, and ErrorText asks SystemErrorText for the words.
 */
#include <cerrno>

#include "support/errno_posix.h"
#include "support/error_codes.h"

namespace {

// The Windows texts of the few system codes that the POSIX side produces.
struct SystemText {
    ErrorCode code;
    const char* text;
};

// Windows code numbers used only inside this file; the four that the portable code shares come
// from error_codes.h.
constexpr ErrorCode sysPathNotFound = 3;
constexpr ErrorCode sysInvalidHandle = 6;
constexpr ErrorCode sysNotEnoughMemory = 8;
constexpr ErrorCode sysSharingViolation = 32;
constexpr ErrorCode sysFileExists = 80;
constexpr ErrorCode sysInvalidParameter = 87;
constexpr ErrorCode sysDiskFull = 112;
constexpr ErrorCode sysFilenameTooLong = 206;
constexpr ErrorCode sysIoDevice = 1117;

// Each code that errnoCodes or the fallback in SystemCodeFromErrno yields has an entry here, as do
// the end-of-file and negative-seek codes, so none of those reaches ErrorText's generic text.
constexpr SystemText systemTexts[] = {
    {sysFileNotFound, "The system cannot find the file specified."},
    {sysPathNotFound, "The system cannot find the path specified."},
    {sysAccessDenied, "Access is denied."},
    {sysInvalidHandle, "The handle is invalid."},
    {sysNotEnoughMemory, "Not enough memory resources are available to process this command."},
    {sysSharingViolation, "The process cannot access the file because it is being used by another process."},
    {sysHandleEof, "Reached the end of the file."},
    {sysFileExists, "The file exists."},
    {sysInvalidParameter, "The parameter is incorrect."},
    {sysDiskFull, "There is not enough space on the disk."},
    {sysNegativeSeek, "An attempt was made to move the file pointer before the beginning of the file."},
    {sysFilenameTooLong, "The filename or extension is too long."},
    {sysIoDevice, "The request could not be performed because of an I/O device error."},
};

struct ErrnoCode {
    int errnoValue;
    ErrorCode code;
};

// Several errno values share one code: EROFS, for example, becomes 5 and so reads "Access is
// denied."
constexpr ErrnoCode errnoCodes[] = {
    {ENOENT, sysFileNotFound},
    {ENOTDIR, sysPathNotFound},
    {EACCES, sysAccessDenied},
    {EPERM, sysAccessDenied},
    {EROFS, sysAccessDenied},
    {EISDIR, sysAccessDenied},
    {EBADF, sysInvalidHandle},
    {ENOMEM, sysNotEnoughMemory},
    {EBUSY, sysSharingViolation},
    {ETXTBSY, sysSharingViolation},
    {EEXIST, sysFileExists},
    {EINVAL, sysInvalidParameter},
    {ENOSPC, sysDiskFull},
    {EFBIG, sysDiskFull},
    {ENAMETOOLONG, sysFilenameTooLong},
};

// The thread's last error in Windows terms, as SetLastError keeps it.
thread_local ErrorCode lastError = 0;

}  // namespace

std::string SystemErrorText(ErrorCode code) {
    for (const SystemText& entry : systemTexts) {
        if (entry.code == code) return entry.text;
    }
    return std::string();
}

// Each thread starts at 0, so until something sets a code it reports errNoErrorInfo.
ErrorCode LastErrorCode() { return lastError == 0 ? errNoErrorInfo : lastError; }

void SetLastErrorCode(ErrorCode code) { lastError = code; }

ErrorCode SystemCodeFromErrno(int errnoValue) {
    for (const ErrnoCode& entry : errnoCodes) {
        if (entry.errnoValue == errnoValue) return entry.code;
    }
    // Anything else is a failure of the device or the system below us.
    return sysIoDevice;
}

// Reads errno at once, so it must run before any other call can change errno.
void SetLastErrorFromErrno() { SetLastErrorCode(SystemCodeFromErrno(errno)); }
