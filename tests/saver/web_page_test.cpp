// Opening a web page: the browser's command line, and the way through the
// ".htm" class when the shell cannot open the address itself.
#include <gtest/gtest.h>

#include "saver/browser_command.h"
#include "saver/desktop_integration.h"
#include "saver/desktop_test_support.h"

TEST(BuildBrowserCommandLine, CutsAtThePlaceholderAndQuotesTheAddress) {
    struct Case {
        const char* openCommand;
        const char* expected;
    } cases[] = {
        {"\"C:\\Web\\browser.exe\" \"%1\"", "\"C:\\Web\\browser.exe\"  \"http://a.example/x y\""},
        {"\"C:\\Web\\browser.exe\" -url \"%1\" -new", "\"C:\\Web\\browser.exe\" -url  \"http://a.example/x y\""},
        {"C:\\Web\\browser.exe %1", "C:\\Web\\browser.exe  \"http://a.example/x y\""},
        {"C:\\Web\\browser.exe", "C:\\Web\\browser.exe \"http://a.example/x y\""},
    };
    for (const Case& c : cases) {
        std::string commandLine;
        EXPECT_TRUE(BuildBrowserCommandLine(c.openCommand, "http://a.example/x y", commandLine));
        EXPECT_EQ(commandLine, c.expected) << c.openCommand;
    }
}

TEST(BuildBrowserCommandLine, RefusesAnAddressThatCouldEndItsQuotes) {
    std::string commandLine = "untouched";
    EXPECT_FALSE(BuildBrowserCommandLine("browser.exe \"%1\"", "http://a.example/\" --evil \"", commandLine));
    EXPECT_EQ(commandLine, "untouched");
}

namespace {

// An address that no shell association opens, so the browser of ".htm" pages must.
constexpr char unknownSchemeAddress[] = "zvtest:page";
constexpr char testClass[] = "ZvTestWebPage";

std::string ReadWholeFile(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[1024];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
        std::fclose(file);
    }
    return text;
}

}  // namespace

class OpenWebPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[MAX_PATH];
        GetTempPathA(sizeof folder, folder);
        logPath = std::string(folder) + "zv_fake_browser.log";
        DeleteFileA(logPath.c_str());
        SetEnvironmentVariableA("ZV_FAKE_BROWSER_LOG", logPath.c_str());
        htmClass.SetString(testClass);
    }
    void TearDown() override {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, testClass);
        DeleteFileA(logPath.c_str());
        SetEnvironmentVariableA("ZV_FAKE_BROWSER_LOG", nullptr);
    }

    void SetOpenCommand(const std::string& command) {
        std::string key = std::string(testClass) + "\\shell\\open\\command";
        RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, command.c_str(), static_cast<DWORD>(command.size()));
    }

    // The browser's command line, once it has written it (the browser runs
    // on its own, so this waits for it, up to half a minute).
    std::string BrowserCommandLine() {
        for (int tries = 0; tries < 300 && GetFileAttributesA(logPath.c_str()) == INVALID_FILE_ATTRIBUTES; ++tries)
            Sleep(100);
        return ReadWholeFile(logPath);
    }

    std::string logPath;
    RegistryValueGuard htmClass{HKEY_CLASSES_ROOT, ".htm", ""};
    const std::string browser = "\"" ZV_FAKE_BROWSER "\"";
};

TEST_F(OpenWebPageTest, StartsTheHtmBrowserWithTheQuotedAddressWhenTheShellCannot) {
    SetOpenCommand(browser + " \"%1\"");
    EXPECT_EQ(OpenWebPage(unknownSchemeAddress), 0u);
    EXPECT_EQ(BrowserCommandLine(), browser + "  \"" + unknownSchemeAddress + "\"");
}

TEST_F(OpenWebPageTest, WithoutABrowserTheShellsErrorGoesToTheCaller) {
    // ".htm" names a class that has no open command.
    ErrorCode code = OpenWebPage(unknownSchemeAddress);
    EXPECT_GT(code, 0u);
    EXPECT_LE(code, 32u);
}

TEST_F(OpenWebPageTest, RefusesAnAddressHoldingADoubleQuote) {
    SetOpenCommand(browser + " \"%1\"");
    EXPECT_EQ(OpenWebPage("zvtest:\" --evil \""), static_cast<ErrorCode>(ERROR_INVALID_PARAMETER));
}
