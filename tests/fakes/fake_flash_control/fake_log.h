// The fake control's call log: one line per call, appended to the file that
// ZV_FAKE_FLASH_LOG names (nothing is written when it names none).
#pragma once

#include <string>

class cFakeLog {
public:
    cFakeLog();
    // Writes the fields separated by tabs, after the time since the process
    // started in milliseconds.
    void Write(const std::string& member, const std::string& details = std::string()) const;

private:
    std::string path;
};

std::string EnvironmentText(const char* name);
