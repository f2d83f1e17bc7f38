// What the movie window makes of an FSCommand sent by a movie. Command and
// argument are compared without regard to case.
#pragma once

#include <string>

struct FsCommandAction {
    enum Kind { Ignore, Quit, SetScale };
    Kind kind;
    const char* scale;  // for SetScale: "exactfit" or "showall"
};

// "quit" ends the saver; "allowscale" "true" selects "exactfit" and any other
// argument "showall"; every other command is ignored.
FsCommandAction InterpretFsCommand(const std::string& command, const std::string& argument);
