#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "support/file_ops.h"
#include "support/path.h"

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

namespace {

// Flushes a file or folder to the disk; failures only cost durability.
void FlushToDisk(const std::string& path, int flags) {
    int descriptor = open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

bool MoveFileReplacing(const std::string& source, const std::string& target) {
    // The new content must be on the disk before the old file goes away.
    FlushToDisk(source, O_RDONLY);
    if (std::rename(source.c_str(), target.c_str()) != 0) return false;
    // Make the new directory entry durable, as WRITE_THROUGH does on Windows.
    std::string folder = target.substr(0, target.find_last_of('/') + 1);
    FlushToDisk(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
    return true;
}

bool CanWriteFolder(const std::string& folder) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != pathSeparator) pattern += pathSeparator;
    pattern += "zvXXXXXX";
    std::vector<char> probe(pattern.begin(), pattern.end());
    probe.push_back('\0');
    int descriptor = mkstemp(probe.data());
    if (descriptor < 0) return false;
    close(descriptor);
    unlink(probe.data());
    return true;
}
