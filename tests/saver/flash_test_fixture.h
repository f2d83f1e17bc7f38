// A parent window, a call log and the registered stand-in control for tests
// of the Flash control host.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class FlashHostTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The log's lines without their time field.
    std::vector<std::string> LogLines() const;
    // The lines that follow the last line naming `member`.
    std::vector<std::string> LogLinesAfter(const std::string& member) const;
    // A movie file for the stand-in control, with the given content.
    std::string WriteMovie(const std::string& name, const std::string& content);
    // Handles messages until `done` holds or `timeoutMs` has passed.
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

    HWND parent = nullptr;
    std::string folder;
    std::string logPath;
    std::vector<std::string> files;
};
