// Error codes and their English texts.
//
// A code is either a Windows system error code or one of our own, which carry
// bit 29 (reserved by Windows for application-defined codes) so the two kinds
// never collide.
#pragma once

#include <cstdint>
#include <string>

using ErrorCode = uint32_t;

constexpr ErrorCode errOwnBit = 0x20000000;

constexpr ErrorCode errCreate = errOwnBit + 1;
constexpr ErrorCode errOpen = errOwnBit + 2;
constexpr ErrorCode errRead = errOwnBit + 3;
constexpr ErrorCode errWrite = errOwnBit + 4;
constexpr ErrorCode errSeek = errOwnBit + 5;
constexpr ErrorCode errDeleted = errOwnBit + 6;
constexpr ErrorCode errBufferSmall = errOwnBit + 7;
constexpr ErrorCode errEndOfFile = errOwnBit + 8;
constexpr ErrorCode errExists = errOwnBit + 9;
constexpr ErrorCode errFormat = errOwnBit + 10;
constexpr ErrorCode errCorrupt = errOwnBit + 11;
constexpr ErrorCode errMemory = errOwnBit + 14;
constexpr ErrorCode errGdi = errOwnBit + 15;
constexpr ErrorCode errLoad = errOwnBit + 16;
constexpr ErrorCode errSave = errOwnBit + 17;
constexpr ErrorCode errCreateWindow = errOwnBit + 18;
constexpr ErrorCode errDriverInit = errOwnBit + 19;
constexpr ErrorCode errNotFound = errOwnBit + 20;
constexpr ErrorCode errBackup = errOwnBit + 21;
constexpr ErrorCode errCancelled = errOwnBit + 22;
constexpr ErrorCode errKeyword = errOwnBit + 23;
constexpr ErrorCode errSyntax = errOwnBit + 24;
constexpr ErrorCode errEndOfLine = errOwnBit + 25;
constexpr ErrorCode errBadFunction = errOwnBit + 26;
constexpr ErrorCode errUnsupported = errOwnBit + 27;
constexpr ErrorCode errNoErrorInfo = errOwnBit + 28;
constexpr ErrorCode errFileVersion = errOwnBit + 29;

// Windows system codes that the portable code names itself.
constexpr ErrorCode sysFileNotFound = 2;    // ERROR_FILE_NOT_FOUND
constexpr ErrorCode sysAccessDenied = 5;    // ERROR_ACCESS_DENIED
constexpr ErrorCode sysHandleEof = 38;      // ERROR_HANDLE_EOF
constexpr ErrorCode sysNegativeSeek = 131;  // ERROR_NEGATIVE_SEEK

// The text of a code; never fails.
std::string ErrorText(ErrorCode code);

// The calling thread's last system error, or errNoErrorInfo when it is 0.
ErrorCode LastErrorCode();

// ErrorText(LastErrorCode()).
std::string LastErrorText();

// Sets the calling thread's last system error (SetLastError on Windows).
void SetLastErrorCode(ErrorCode code);

// The operating system's own text for one of its codes; empty when it has none.
std::string SystemErrorText(ErrorCode code);
