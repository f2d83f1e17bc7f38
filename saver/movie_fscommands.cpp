/*
 * Maps a command and argument to a fixed action whose scale points to string literals.
 */
#include "saver/movie_fscommands.h"

#include <cctype>
#include <cstring>

namespace {

bool SameText(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Casting to unsigned char keeps tolower defined for bytes above 127; the earlier length
        // check makes the indexes into b valid.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

FsCommandAction InterpretFsCommand(const std::string& command, const std::string& argument) {
    if (SameText(command, "quit"))
        return {FsCommandAction::Quit, nullptr};
    if (SameText(command, "allowscale"))
        return {FsCommandAction::SetScale, SameText(argument, "true") ? "exactfit" : "showall"};
    return {FsCommandAction::Ignore, nullptr};
}
