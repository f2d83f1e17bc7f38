// Opening a web page in the default browser: through the shell, or where the
// shell cannot, by starting the browser that opens ".htm" pages.
#include "saver/desktop_integration.h"

#include <shellapi.h>

#include <string>

#include "saver/browser_command.h"
#include "support/process.h"

namespace {

INT_PTR ShellOpen(const char* verb, const char* address) {
    return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, verb, address, nullptr, nullptr, SW_SHOWNORMAL));
}

// The open command of the class that web pages belong to, or empty.
std::string BrowserOpenCommand() {
    char className[MAX_PATH];
    if (ReadDefaultValue(HKEY_CLASSES_ROOT, ".htm", className) != 0) return {};
    std::string commandKey = std::string(className) + "\\shell\\open\\command";
    char openCommand[MAX_PATH];
    if (ReadDefaultValue(HKEY_CLASSES_ROOT, commandKey.c_str(), openCommand) != 0) return {};
    return openCommand;
}

}  // namespace

ErrorCode OpenWebPage(const char* address) {
    INT_PTR shellResult = ShellOpen("open", address);
    if (shellResult <= 32) shellResult = ShellOpen(nullptr, address);
    if (shellResult > 32) return 0;

    std::string openCommand = BrowserOpenCommand();
    if (openCommand.empty()) return static_cast<ErrorCode>(shellResult);
    std::string commandLine;
    if (!BuildBrowserCommandLine(openCommand, address, commandLine)) return ERROR_INVALID_PARAMETER;
    if (!RunProgram(nullptr, commandLine.c_str(), false)) return LastErrorCode();
    return 0;
}
