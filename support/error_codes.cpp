/*
 * Turns an error code into English text. Codes carrying errOwnBit are looked up in the fixed table
 * here, and all other codes are asked of the platform through SystemErrorText. A code that neither
 * source answers becomes a generic text holding its number.
 */
#include "support/error_codes.h"

#include <cstdio>
#include <iterator>

namespace {

struct ErrorEntry {
    ErrorCode code;
    const char* text;
};

// Our own codes in order, ended by a pair whose code is 0.
constexpr ErrorEntry ownErrors[] = {
    {errCreate, "Attempt to create the file failed."},
    {errOpen, "Attempt to open the file failed."},
    {errRead, "Attempt to read from the file failed."},
    {errWrite, "Attempt to write to the file failed."},
    {errSeek, "Attempt to position within the file failed."},
    {errDeleted, "The record is deleted."},
    {errBufferSmall, "The buffer size is too small."},
    {errEndOfFile, "End of file."},
    {errExists, "The file already exists."},
    {errFormat, "The file format is invalid or unrecognized."},
    {errCorrupt, "The file is missing or corrupt."},
    {errMemory, "Memory allocation failed."},
    {errGdi, "GDI operation failed."},
    {errLoad, "Attempt to load the file failed."},
    {errSave, "Attempt to save the file failed."},
    {errCreateWindow, "Create window failed."},
    {errDriverInit, "Attempt to initialize the driver was unsuccessful."},
    {errNotFound, "File not found."},
    {errBackup, "Backup failed."},
    {errCancelled, "Operation cancelled."},
    {errKeyword, "The keyword is invalid or unrecognized."},
    {errSyntax, "The syntax is incorrect."},
    {errEndOfLine, "End of line."},
    {errBadFunction, "The function is invalid."},
    {errUnsupported, "The function is unsupported."},
    {errNoErrorInfo, "A Windows API function failed but no error information was returned."},
    {errFileVersion, "The software cannot access this file version."},
    {0, nullptr},
};

// Every own code from errCreate to errFileVersion has a text, except the two
// numbers (12 and 13) that were never assigned.
constexpr size_t assignedOwnCodes = (errFileVersion - errOwnBit) - 2;
// Checked at compile time: 29 minus 2 gives 27 texts, plus the terminating pair makes 28 entries,
// so adding or removing a table entry without adjusting the count stops the build.
static_assert(std::size(ownErrors) == assignedOwnCodes + 1, "every own error code needs its text");

}  // namespace

std::string ErrorText(ErrorCode code) {
    if (code & errOwnBit) {
        // Linear scan up to the terminating pair; an own-bit number with no entry, such as
        // errOwnBit + 12, falls through to the generic text.
        for (const ErrorEntry* entry = ownErrors; entry->code != 0; ++entry) {
            if (entry->code == code) return entry->text;
        }
    } else {
        // An empty text means the platform knows no text for this code.
        std::string text = SystemErrorText(code);
        if (!text.empty()) return text;
    }
    char unknown[48];
    // Printed as signed, so errOwnBit + 12 shows as 536870924; 48 bytes hold any 32-bit value
    // along with the surrounding words.
    std::snprintf(unknown, sizeof unknown, "<unknown error: %d>", static_cast<int32_t>(code));
    return unknown;
}

std::string LastErrorText() { return ErrorText(LastErrorCode()); }
