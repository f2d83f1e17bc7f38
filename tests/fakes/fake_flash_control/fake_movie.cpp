/*
 * Parses a movie file into its playing time and its FSCommand events; a file that cannot be opened
 * keeps found false and the defaults.
 */
#include "fake_movie.h"

#include <fstream>
#include <sstream>

cFakeMovie ReadFakeMovie(const std::string& path) {
    cFakeMovie movie;
    std::ifstream file(path);
    movie.found = file.is_open();
    std::string line;
    while (std::getline(file, line)) {
        // Dropping a trailing carriage return lets files with CRLF endings parse like LF files.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream words(line);
        std::string directive;
        words >> directive;
        if (directive == "play") {
            words >> movie.playMs;
        } else if (directive == "fscommand") {
            cFakeFSCommand command{0, "", ""};
            words >> command.delayMs >> command.command;
            // After skipping blanks, the whole rest of the line becomes args, inner spaces
            // included.
            std::getline(words >> std::ws, command.args);
            movie.commands.push_back(command);
        }
    }
    return movie;
}
