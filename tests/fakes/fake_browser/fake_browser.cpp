// Stand-in for the default web browser: writes its whole command line into
// the file named by ZV_FAKE_BROWSER_LOG. The file appears complete at once
// (written aside, then renamed), so a test may read it as soon as it exists.
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    char logPath[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("ZV_FAKE_BROWSER_LOG", logPath, sizeof logPath);
    if (length == 0 || length >= sizeof logPath) return 1;
    std::string partPath = std::string(logPath) + ".part";
    FILE* file = std::fopen(partPath.c_str(), "wb");
    if (!file) return 1;
    std::fputs(GetCommandLineA(), file);
    std::fclose(file);
    return MoveFileExA(partPath.c_str(), logPath, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
