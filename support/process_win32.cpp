#include "support/process.h"

#include <cstring>

ErrorCode ReadDefaultValue(HKEY root, const char* subKey, char* destination) {
    HKEY key = nullptr;
    LONG result = RegOpenKeyExA(root, subKey, 0, KEY_QUERY_VALUE, &key);
    if (result != ERROR_SUCCESS) return static_cast<ErrorCode>(result);
    // One byte beyond the 256 that Windows may fill keeps the text ended even
    // when the stored value lacks its zero.
    char value[257] = {};
    LONG size = 256;
    result = RegQueryValueA(key, nullptr, value, &size);
    if (result == ERROR_SUCCESS) std::strcpy(destination, value);
    RegCloseKey(key);
    return static_cast<ErrorCode>(result);
}

std::string ProgramCommandLine(const char* program, const char* arguments) {
    std::string commandLine;
    if (program) {
        char shortPath[256];
        DWORD length = GetShortPathNameA(program, shortPath, sizeof shortPath);
        commandLine = (length > 0 && length < sizeof shortPath) ? shortPath : program;
    }
    if (arguments) {
        if (program) commandLine += ' ';
        commandLine += arguments;
    }
    return commandLine;
}

int RunProgram(const char* program, const char* arguments, bool wait) {
    // CreateProcess may write into the command line, so it gets its own copy.
    std::string commandLine = ProgramCommandLine(program, arguments);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        return 0;
    if (wait) WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return 1;
}
