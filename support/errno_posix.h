// POSIX only: turning errno into the Windows-style codes that the rest of the
// system reports, so that messages read the same on every platform.
#pragma once

#include "support/error_codes.h"

// The Windows system code closest to an errno value.
ErrorCode SystemCodeFromErrno(int errnoValue);

// SetLastErrorCode(SystemCodeFromErrno(errno)); call right after a failed call.
void SetLastErrorFromErrno();
