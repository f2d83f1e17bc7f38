/*
 * Maps the screensaver switch in the argument text to a run mode and records it in the
 * program-wide start-up state, together with the window that mode targets and the foreground
 * window at parse time.
 */
#include "app/command_line.h"

#include <cctype>
#include <cstring>

#include "saver/desktop_integration.h"

RunMode ParseCommandLine(const char* arguments) {
    gStartForeground = GetForegroundWindow();
    const char* text = arguments ? arguments : "";
    while (*text == ' ')
        ++text;
    if (*text == '-' || *text == '/')
        ++text;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
    // The handle text starts just after the letter, so "/p 1234" passes " 1234"; on empty text,
    // rest stays on the terminator and the default case runs.
    const char* rest = *text ? text + 1 : text;

    switch (letter) {
    case 'A':
        gRunMode = RunMode::ChangePassword;
        gTargetWindow = ParseWindowHandle(rest);
        break;
    case 'C':
        gRunMode = RunMode::Settings;
        gTargetWindow = GetForegroundWindow();
        break;
    case 'L':
    case 'P':
        gRunMode = RunMode::Preview;
        gTargetWindow = ParseWindowHandle(rest);
        break;
    case 'S':
        gRunMode = RunMode::Run;
        gTargetWindow = nullptr;
        break;
    default:
        gRunMode = RunMode::Settings;
        gTargetWindow = nullptr;
        break;
    }
    return gRunMode;
}

bool IsInteractiveRun(const char* arguments) {
    return arguments && _stricmp(arguments, "/s /i") == 0;
}
