// The command line that starts the default browser on one address, built from
// the browser's open command as the registry holds it.
#pragma once

#include <string>

// The open command up to its placeholder ("%1" in quotes, else %1 alone; the
// whole command when it has none), a blank and the address in double quotes.
// False, with `commandLine` untouched, for an address holding a double quote:
// it could end the quoting and smuggle in arguments of its own.
bool BuildBrowserCommandLine(const std::string& openCommand, const std::string& address,
                             std::string& commandLine);
