// Whole-file operations that the portable code needs.
#pragma once

#include <string>

// Deletes a file; false when it could not be deleted (or did not exist).
bool RemoveFile(const std::string& path);

// Replaces `target` by `source` in one step, flushed through to the disk
// (MoveFileEx with REPLACE_EXISTING and WRITE_THROUGH on Windows).
bool MoveFileReplacing(const std::string& source, const std::string& target);

// True when a new file can be created in `folder`.
bool CanWriteFolder(const std::string& folder);
