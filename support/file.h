// cFile: a thin wrapper around an operating-system file handle.
//
// Sizes and positions are 32-bit. Every failure raises std::runtime_error
// whose message is the system's error text (sometimes followed by a blank and
// the file name). The destructor does not close the handle: the owner calls
// Close on every path.
#pragma once

#include <cstdint>
#include <string>

// Access, share, attribute and move-method values, equal to the Windows ones.
constexpr uint32_t fileAccessRead = 0x80000000;   // GENERIC_READ
constexpr uint32_t fileAccessWrite = 0x40000000;  // GENERIC_WRITE
constexpr uint32_t fileShareRead = 0x1;           // FILE_SHARE_READ
constexpr uint32_t fileShareWrite = 0x2;          // FILE_SHARE_WRITE
constexpr uint32_t fileAttributeReadOnly = 0x1;   // FILE_ATTRIBUTE_READONLY
constexpr uint32_t fileAttributeNormal = 0x80;    // FILE_ATTRIBUTE_NORMAL
constexpr uint32_t fileBegin = 0;                 // FILE_BEGIN
constexpr uint32_t fileCurrent = 1;               // FILE_CURRENT
constexpr uint32_t fileEnd = 2;                   // FILE_END

class cFile {
public:
    // A HANDLE on Windows, a descriptor on POSIX; -1 (INVALID_HANDLE_VALUE)
    // when no file is open.
    static constexpr intptr_t invalidHandle = -1;
    intptr_t handle = invalidHandle;

    cFile() = default;
    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;

    bool IsOpen() const { return handle != invalidHandle; }

    void Open(const char* fileName, uint32_t desiredAccess, uint32_t shareMode);
    void Create(const char* fileName, uint32_t flagsAndAttributes, uint32_t shareMode);
    void Create(const std::string& fileName, uint32_t flagsAndAttributes, uint32_t shareMode) {
        Create(fileName.c_str(), flagsAndAttributes, shareMode);
    }
    // -1 when no file was open, else the close call's result (non-zero on success).
    int Close();
    // Delivers exactly `count` bytes or raises (end of file included).
    int Read(void* buffer, uint32_t count);
    // Writes exactly `count` bytes or raises; a short write raises too.
    void Write(const void* buffer, uint32_t count);
    uint32_t Seek(int32_t distance, uint32_t moveMethod);
    int SetEnd();
    uint32_t GetSize();
};

// Copies `count` bytes from the source's position to the destination's, in
// pieces of at most 8192 bytes through one buffer.
void CopyRange(cFile& source, cFile& destination, uint32_t count);
