/*
 * Implements cFile on a POSIX descriptor stored in the handle field. Every failure is first
 * recorded as a Windows-style last error, either through the errno table or as a named code. It is
 * then thrown as std::runtime_error carrying LastErrorText; when opening, the file name follows
 * after a blank. Open and Create share OpenDescriptor, which refuses writes to files without write
 * permission. Read and Write loop until the full count has moved, retrying interrupted calls.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "support/errno_posix.h"
#include "support/error_codes.h"
#include "support/file.h"

// Share modes have no POSIX counterpart and are ignored.

namespace {

int Descriptor(intptr_t handle) { return static_cast<int>(handle); }

[[noreturn]] void RaiseLastError() { throw std::runtime_error(LastErrorText()); }

// A missing file, for example, gives the ENOENT text, a blank and then the name.
[[noreturn]] void RaiseLastError(const char* fileName) {
    throw std::runtime_error(LastErrorText() + " " + fileName);
}

// A file without any write permission stands for a Windows read-only file,
// which nobody may write, the administrator included.
bool IsReadOnlyFile(const char* fileName) {
    // A failed stat, as for a file that does not exist yet, answers false and leaves the outcome
    // to open.
    struct stat status;
    return stat(fileName, &status) == 0 && S_ISREG(status.st_mode) &&
           (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Neither access bit selects O_RDONLY, and both bits select O_RDWR.
int OpenFlags(uint32_t desiredAccess) {
    const bool reads = desiredAccess & fileAccessRead;
    const bool writes = desiredAccess & fileAccessWrite;
    if (reads && writes) return O_RDWR;
    return writes ? O_WRONLY : O_RDONLY;
}

intptr_t OpenDescriptor(const char* fileName, int flags, mode_t mode) {
    if ((flags & (O_WRONLY | O_RDWR)) && IsReadOnlyFile(fileName)) {
        SetLastErrorCode(sysAccessDenied);
        return cFile::invalidHandle;
    }
    int descriptor = open(fileName, flags | O_CLOEXEC, mode);
    if (descriptor < 0) {
        SetLastErrorFromErrno();
        return cFile::invalidHandle;
    }
    return descriptor;
}

}  // namespace

void cFile::Open(const char* fileName, uint32_t desiredAccess, uint32_t /*shareMode*/) {
    handle = OpenDescriptor(fileName, OpenFlags(desiredAccess), 0);
    if (!IsOpen()) RaiseLastError(fileName);
}

void cFile::Create(const char* fileName, uint32_t flagsAndAttributes, uint32_t /*shareMode*/) {
    // Modes pass through the process umask; an existing read-only file is refused by
    // OpenDescriptor before O_TRUNC could empty it.
    const mode_t mode = (flagsAndAttributes & fileAttributeReadOnly) ? 0444 : 0666;
    handle = OpenDescriptor(fileName, O_RDWR | O_CREAT | O_TRUNC, mode);
    if (!IsOpen()) RaiseLastError(fileName);
}

int cFile::Close() {
    if (!IsOpen()) return -1;
    int result = close(Descriptor(handle));
    handle = invalidHandle;
    // Returns 1 on success, as a Windows BOOL would; the handle is cleared even when close fails,
    // so a second Close returns -1.
    return result == 0 ? 1 : 0;
}

int cFile::Read(void* buffer, uint32_t count) {
    char* out = static_cast<char*>(buffer);
    for (uint32_t done = 0; done < count;) {
        ssize_t read = ::read(Descriptor(handle), out + done, count - done);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            SetLastErrorFromErrno();
            RaiseLastError();
        }
        // Asking for 100 bytes with 40 left: the first read returns 40, the next returns 0, and
        // the call raises with the 40 bytes already in the buffer.
        if (read == 0) {
            SetLastErrorCode(sysHandleEof);
            RaiseLastError();
        }
        done += static_cast<uint32_t>(read);
    }
    return 1;
}

void cFile::Write(const void* buffer, uint32_t count) {
    const char* in = static_cast<const char*>(buffer);
    for (uint32_t done = 0; done < count;) {
        ssize_t written = ::write(Descriptor(handle), in + done, count - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            SetLastErrorFromErrno();
            RaiseLastError();
        }
        // Nothing written and no error: the file cannot take more.
        if (written == 0) throw std::runtime_error(ErrorText(errWrite));
        done += static_cast<uint32_t>(written);
    }
}

uint32_t cFile::Seek(int32_t distance, uint32_t moveMethod) {
    static constexpr int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // The move method indexes whence, so values above fileEnd are rejected as an invalid parameter
    // before the lookup.
    if (moveMethod > fileEnd) {
        SetLastErrorCode(SystemCodeFromErrno(EINVAL));
        RaiseLastError();
    }
    off_t position = lseek(Descriptor(handle), distance, whence[moveMethod]);
    if (position < 0) {
        // Windows names the one way a valid seek can fail: before the start.
        if (errno == EINVAL) SetLastErrorCode(sysNegativeSeek);
        else SetLastErrorFromErrno();
        RaiseLastError();
    }
    return static_cast<uint32_t>(position);
}

int cFile::SetEnd() {
    off_t position = lseek(Descriptor(handle), 0, SEEK_CUR);
    // Cuts or extends the file to the current position: after Seek(100, fileBegin), a 500-byte
    // file becomes 100 bytes.
    if (position < 0 || ftruncate(Descriptor(handle), position) != 0) {
        SetLastErrorFromErrno();
        RaiseLastError();
    }
    return 1;
}

uint32_t cFile::GetSize() {
    struct stat status;
    if (fstat(Descriptor(handle), &status) != 0) {
        SetLastErrorFromErrno();
        RaiseLastError();
    }
    return static_cast<uint32_t>(status.st_size);
}
