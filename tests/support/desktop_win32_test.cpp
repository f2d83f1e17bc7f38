/*
 * Tests the Windows-only support code against the real system: how an error report is assembled,
 * how a program path becomes a command line, how a program is started and waited for, how hidden
 * files are skipped by file lookups, and how share modes keep a second writer out. The file tests
 * run in a scratch folder from ScratchFolderTest, so each test writes only its own files.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.h"
#include "support/error_box.h"
#include "support/file.h"
#include "support/file_search.h"
#include "support/process.h"

namespace {

TEST(ErrorReportText, BlanksOnlyAroundPartsThatAreThere) {
    // The code text sits between an optional prefix and suffix, each joined with a single blank
    // only when it is non-null and non-empty; null and "" are treated alike.
    const std::string code = ErrorText(errCorrupt);
    EXPECT_EQ(ErrorReportText(errCorrupt, nullptr, nullptr), code);
    EXPECT_EQ(ErrorReportText(errCorrupt, "", ""), code);
    EXPECT_EQ(ErrorReportText(errCorrupt, "Cannot open", "C:\\a.pak"),
              "Cannot open " + code + " C:\\a.pak");
    EXPECT_EQ(ErrorReportText(errCorrupt, nullptr, "C:\\a.pak"), code + " C:\\a.pak");
}

class WindowsFilesTest : public ScratchFolderTest {};

TEST_F(WindowsFilesTest, CommandLineUsesTheShortProgramPath) {
    std::string program = WriteFile("A Long Program Name.exe", "");
    std::string commandLine = ProgramCommandLine(program.c_str(), "/x");
    char shortPath[MAX_PATH];
    ASSERT_NE(GetShortPathNameA(program.c_str(), shortPath, sizeof shortPath), 0u);
    EXPECT_EQ(commandLine, std::string(shortPath) + " /x");
    // The short path has no blanks, so the only blank is the one before "/x", three characters
    // from the end.
    EXPECT_EQ(commandLine.find(' '), commandLine.size() - 3) << commandLine;

    EXPECT_EQ(ProgramCommandLine(program.c_str(), nullptr), shortPath);
    EXPECT_EQ(ProgramCommandLine(nullptr, "cmd /c exit"), "cmd /c exit");
    // A missing program has no short path, so its path is used as given.
    EXPECT_EQ(ProgramCommandLine("C:\\missing\\p.exe", "a"), "C:\\missing\\p.exe a");
}

TEST_F(WindowsFilesTest, RunProgramWaitsForTheProgramWhenAsked) {
    std::string output = PathOf("out.txt");
    std::string arguments = "/c echo started> \"" + output + "\"";
    char cmd[MAX_PATH];
    GetSystemDirectoryA(cmd, sizeof cmd);
    std::string program = std::string(cmd) + "\\cmd.exe";
    // With waiting asked for, the output file can be read as soon as the call returns 1; the
    // missing blank before > keeps a trailing space out of "started".
    EXPECT_EQ(RunProgram(program.c_str(), arguments.c_str(), true), 1);
    EXPECT_EQ(ReadWholeFile(output).substr(0, 7), "started");

    // Last error is cleared first, so a nonzero value afterwards shows that the failed start set
    // it.
    SetLastError(0);
    EXPECT_EQ(RunProgram(nullptr, "C:\\zv-missing\\none.exe", false), 0);
    EXPECT_NE(GetLastError(), 0u);
}

TEST_F(WindowsFilesTest, HiddenFilesAreNotFound) {
    std::string hidden = WriteFile("hidden.swf", "x");
    ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
    // The read-back value differs when the file system adds attribute bits of its own, and then
    // the test cannot tell what FileExists sees.
    if (GetFileAttributesA(hidden.c_str()) != FILE_ATTRIBUTE_HIDDEN)
        GTEST_SKIP() << "this file system adds the archive bit to every file (Wine)";
    EXPECT_FALSE(FileExists(hidden.c_str()));
    ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    // Hidden together with read-only still counts, as in the search filter table in
    // file_search_test.
    EXPECT_TRUE(FileExists(hidden.c_str()));
}

TEST_F(WindowsFilesTest, ShareModesKeepOtherWritersOut) {
    std::string path = WriteFile("shared.bin", "abc");
    cFile reader, writer;
    reader.Open(path.c_str(), fileAccessRead, fileShareRead);
    // The reader shares only reading, so asking for write access must fail and leave writer
    // closed.
    EXPECT_THROW(writer.Open(path.c_str(), fileAccessRead | fileAccessWrite, fileShareRead),
                 std::runtime_error);
    EXPECT_FALSE(writer.IsOpen());
    reader.Close();
}

}  // namespace
