#include "saver/browser_command.h"

bool BuildBrowserCommandLine(const std::string& openCommand, const std::string& address,
                             std::string& commandLine) {
    if (address.find('"') != std::string::npos) return false;
    size_t placeholder = openCommand.find("\"%1\"");
    if (placeholder == std::string::npos) placeholder = openCommand.find("%1");
    commandLine = openCommand.substr(0, placeholder) + " \"" + address + "\"";
    return true;
}
