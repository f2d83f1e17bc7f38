#include <windows.h>

#include "support/file_ops.h"

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

namespace {

// The new content must be on the disk before the old file goes away.
void FlushToDisk(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    FlushFileBuffers(file);
    CloseHandle(file);
}

}  // namespace

bool MoveFileReplacing(const std::string& source, const std::string& target) {
    FlushToDisk(source);
    return MoveFileExA(source.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool CanWriteFolder(const std::string& folder) {
    // GetTempFileName creates the file under a fresh name: a real test of the
    // folder's rights, which attributes and security descriptors only hint at.
    char probe[MAX_PATH];
    if (GetTempFileNameA(folder.c_str(), "zv", 0, probe) == 0) return false;
    DeleteFileA(probe);
    return true;
}
