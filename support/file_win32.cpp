/*
 * Wraps a Win32 file handle for opening, creating, reading, writing, seeking and sizing. Each
 * failing call becomes a std::runtime_error whose text comes from the last Windows error. Open and
 * Create store the handle before checking it. Read and Write require the full count, so anything
 * shorter throws. Close alone reports by return value instead of throwing.
 */
#include <windows.h>

#include <stdexcept>

#include "support/error_codes.h"
#include "support/file.h"

namespace {

HANDLE Handle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

[[noreturn]] void RaiseLastError() { throw std::runtime_error(LastErrorText()); }

// The text is taken at once, before anything else can change the last error.
[[noreturn]] void RaiseLastError(const char* fileName) {
    throw std::runtime_error(LastErrorText() + " " + fileName);
}

}  // namespace

void cFile::Open(const char* fileName, uint32_t desiredAccess, uint32_t shareMode) {
    HANDLE opened = CreateFileA(fileName, desiredAccess, shareMode, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr);
    // The handle is stored before the check, so after a failed open it holds INVALID_HANDLE_VALUE
    // rather than an earlier handle.
    handle = reinterpret_cast<intptr_t>(opened);
    if (opened == INVALID_HANDLE_VALUE) RaiseLastError(fileName);
}

void cFile::Create(const char* fileName, uint32_t flagsAndAttributes, uint32_t shareMode) {
    HANDLE created = CreateFileA(fileName, GENERIC_READ | GENERIC_WRITE, shareMode, nullptr,
                                 CREATE_ALWAYS, flagsAndAttributes, nullptr);
    handle = reinterpret_cast<intptr_t>(created);
    if (created == INVALID_HANDLE_VALUE) RaiseLastError(fileName);
}

int cFile::Close() {
    // A closed object gives -1. Otherwise the result is CloseHandle's, nonzero on success, and the
    // handle is reset whether or not closing worked.
    if (!IsOpen()) return -1;
    BOOL closed = CloseHandle(Handle(handle));
    handle = invalidHandle;
    return closed;
}

int cFile::Read(void* buffer, uint32_t count) {
    // The error is cleared first, so that a short read which sets no error can be told apart from
    // one that does.
    SetLastError(0);
    DWORD read = 0;
    if (!ReadFile(Handle(handle), buffer, count, &read, nullptr)) RaiseLastError();
    // For example, asking for 100 bytes with 40 left reads 40 and then throws with the end-of-file
    // text.
    if (read < count) {
        // A read that stops at the end of the file succeeds without an error
        // code; report it as the end of the file.
        if (GetLastError() == 0) SetLastError(ERROR_HANDLE_EOF);
        RaiseLastError();
    }
    return 1;
}

void cFile::Write(const void* buffer, uint32_t count) {
    DWORD written = 0;
    if (!WriteFile(Handle(handle), buffer, count, &written, nullptr)) RaiseLastError();
    // A short write would leave the file silently incomplete.
    if (written < count) throw std::runtime_error(ErrorText(errWrite));
}

uint32_t cFile::Seek(int32_t distance, uint32_t moveMethod) {
    DWORD position = SetFilePointer(Handle(handle), distance, nullptr, moveMethod);
    // With no high-part pointer passed, INVALID_SET_FILE_POINTER is the failure signal, and the
    // returned position is the low 32 bits.
    if (position == INVALID_SET_FILE_POINTER) RaiseLastError();
    return position;
}

int cFile::SetEnd() {
    if (!SetEndOfFile(Handle(handle))) RaiseLastError();
    return 1;
}

uint32_t cFile::GetSize() {
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(Handle(handle), &information)) RaiseLastError();
    // Only nFileSizeLow is returned, so the result is the file size modulo 4 GiB.
    return information.nFileSizeLow;
}
