/*
 * Reads the fake control's environment variables and appends its call log. The log path is read
 * once, when a cFakeLog is built, so later changes to the variable reach only logs built after
 * them. Each Write puts a wall-clock time in milliseconds in front of the member and details, then
 * appends the line through a handle that it opens and closes again.
 */
#include "fake_log.h"

#include <windows.h>

#include <cstdio>

#include "fake_flash_control.h"

namespace {

// FILETIME counts 100-nanosecond intervals, so 10000 of them make a millisecond. The two 32-bit
// halves are joined before the division so that it works on the full 64-bit count.
unsigned long long FileTimeMs(const FILETIME& time) {
    return ((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10000;
}

// Subtracts the process's creation time from the current system time, so the result is elapsed
// wall-clock time, not CPU time. The exit, kernel and user times are fetched only because
// GetProcessTimes fills all five.
unsigned long long MsSinceProcessStart() {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    return FileTimeMs(now) - FileTimeMs(created);
}

}  // namespace

// An unset or empty variable gives an empty string. So does a value too long for the buffer,
// because GetEnvironmentVariableA then returns the size it needs, which is not below sizeof value.
std::string EnvironmentText(const char* name) {
    char value[MAX_PATH * 2];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

cFakeLog::cFakeLog() : path(EnvironmentText(fakeFlashLogVariable)) {}

void cFakeLog::Write(const std::string& member, const std::string& details) const {
    if (path.empty()) {
        return;
    }
    char time[32];
    snprintf(time, sizeof time, "%llu", MsSinceProcessStart());
    // The tab before details is added only when there are details, so a Play call at 1234 ms gives
    // "1234\tPlay\r\n".
    std::string line = std::string(time) + "\t" + member + (details.empty() ? "" : "\t" + details) + "\r\n";
    // Opened per line so that every line is on disk even if the process dies.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}
