// Whole-file operations that the portable code needs.
#pragma once

#include <string>

// <windows.h> maps ReplaceFile to its own ReplaceFileA; ours is a different
// function, so the name must stay ours wherever both headers meet.
#ifdef ReplaceFile
#undef ReplaceFile
#endif

// Deletes a file; false when it could not be deleted (or did not exist).
bool RemoveFile(const std::string& path);

// Replaces `target` by `source` in one step, flushed through to the disk
// (MoveFileEx with REPLACE_EXISTING and WRITE_THROUGH on Windows).
bool ReplaceFile(const std::string& source, const std::string& target);

// True when a new file can be created in `folder`.
bool CanWriteFolder(const std::string& folder);
