// File names that archive records give for the files they write. The names
// come from the archive, which anyone can hand to the player: only a plain
// name that stays inside the intended folder is accepted.
#pragma once

#include <string>

// False for a null or empty name, "." and "..", a name holding a path
// separator ('\', '/', ':'), a control character or one of <>"|?*, a name
// ending in a dot or a blank (Windows drops those), and a reserved device
// name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, CONIN$, CONOUT$, CLOCK$), with
// or without an extension, in any letter case.
bool IsSafeEntryFileName(const char* name);

// folder joined with name (JoinPath rules), or empty when name is not safe
// or the result would not fit a path buffer.
std::string EntryFilePath(const std::string& folder, const char* name);
