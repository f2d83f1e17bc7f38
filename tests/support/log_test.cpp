/*
 * Tests the logging support: FormatLogText's small printf-like formatter, the nine-character tag
 * for each level, how the log file name is made from a path, and one real LogMessage run that
 * writes next to the test executable. FormatInto puts a guard byte after the output buffer so that
 * any write beyond the given size is caught. LogMessage writes only messages whose level passes
 * its filter: here logError passes, while logInfo and logTrace1 are filtered out.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdarg>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_ops.h"
#include "support/log.h"
#include "support/path.h"

namespace {

// Formats into a buffer of `size` bytes; the bytes after it are checked too.
std::string FormatInto(size_t size, const char* format, ...) {
    // The one extra 'x' after the size bytes is the guard checked below.
    std::vector<char> out(size + 1, 'x');
    va_list args;
    va_start(args, format);
    FormatLogText(out.data(), size, format, args);
    va_end(args);
    EXPECT_EQ(out[size], 'x') << "written beyond the buffer";
    // Returned as a C string, so the text stops at the terminator FormatLogText wrote.
    return out.data();
}

template <typename... Arguments>
std::string Format(const char* format, Arguments... arguments) {
    return FormatInto(64, format, arguments...);
}

TEST(LogFormat, Conversions) {
    int marker = 0;
    const std::string pointerText = Format("%p", &marker);
    EXPECT_EQ(Format("%d%%", 42), "42%");
    EXPECT_EQ(Format("%5d", 42), "d");  // the 5 is dropped, no argument taken
    // %x and %X add a "0x" prefix and use lower- and upper-case digits.
    EXPECT_EQ(Format("%x|%X", 255u, 255u), "0xff|0xFF");
    EXPECT_EQ(Format("%d %x", -1, 0xFFFFFFFFu), "-1 0xffffffff");
    // %p and %h print a colon and at least eight upper-case hex digits, padded with zeros: 255
    // gives ":000000FF".
    EXPECT_EQ(Format("%p %h", uintptr_t(255), uintptr_t(0xABCDEF12)), ":000000FF :ABCDEF12");
    EXPECT_EQ(Format("%f", 1.5), "1.500000");
    EXPECT_EQ(Format("[%s] [%s]", "text", static_cast<const char*>(nullptr)), "[text] [(null)]");
    // Unknown conversions take no argument: the %d after them gets the 7.
    EXPECT_EQ(Format("%q%d", 7), "7");
    // A lone % at the end of the format is dropped.
    EXPECT_EQ(Format("end %"), "end ");
    EXPECT_EQ(Format(""), "");
    // A real pointer keeps all its digits on 64-bit builds.
    EXPECT_TRUE(pointerText.size() >= 9 && pointerText[0] == ':') << pointerText;
}

TEST(LogFormat, CutsWhatDoesNotFitAndAlwaysEndsTheText) {
    const std::string longText(100, 'a');
    // A buffer of 8 bytes holds at most 7 characters and the terminator, whether the text comes
    // from %s, from %d or from the format itself.
    EXPECT_EQ(FormatInto(8, "%s and more", longText.c_str()), "aaaaaaa");
    EXPECT_EQ(FormatInto(8, "%d", 123456789), "1234567");
    EXPECT_EQ(FormatInto(8, "1234567890"), "1234567");
    // With one byte there is room only for the terminator.
    EXPECT_EQ(FormatInto(1, "%d", 5), "");
}

TEST(LogTags, OneTagPerLevelAndDotsForAnythingElse) {
    const std::pair<uint32_t, const char*> cases[] = {
        {logError, ".ERROR.. "},  {logInfo, ".INFO... "},   {logMemory, ".MEMORY. "},
        {logHandle, ".HANDLE. "}, {logTrace1, ".TRACE1. "}, {logTrace2, ".TRACE2. "},
        {3, "........ "},         {0, "........ "},         {64, "........ "},
    };
    // A level with no tag of its own gets the dotted tag; every tag is nine characters, ending in
    // a blank.
    for (const auto& [level, tag] : cases) EXPECT_STREQ(LevelTag(level), tag) << level;
}

TEST(LogFileName, ReplacesFromTheLastDotOfThePath) {
    EXPECT_EQ(LogFileNameFor("C:\\Savers\\Demo.scr"), "C:\\Savers\\Demo.log");
    EXPECT_EQ(LogFileNameFor("C:\\Savers\\Demo"), "C:\\Savers\\Demo.log");
    // The last dot of the whole path is used even when it sits in a folder name, so here the file
    // name part is lost.
    EXPECT_EQ(LogFileNameFor("C:\\My.Dir\\Demo"), "C:\\My.log");
    // With no dot at all, ".log" is appended.
    EXPECT_EQ(LogFileNameFor("/opt/zv/test_support"), "/opt/zv/test_support.log");
}

// "2005-07-14_09:03:27.015 ": every 'd' of the shape is a digit.
bool IsTimeStamp(const std::string& text) {
    // Each 'd' stands for a digit; every other character must match exactly.
    const std::string shape = "dddd-dd-dd_dd:dd:dd.ddd ";
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool matches = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                                             : text[i] == shape[i];
        if (!matches) return false;
    }
    return true;
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Lines are split on '\n' and a trailing '\r' is dropped, so both kinds of line end read
        // alike.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The only test here that logs for real: the first passing message of the
// process replaces whatever log an earlier run left behind.
TEST(LogMessage, WritesOnlyPassingLevelsIntoAFreshFileNextToTheExecutable) {
    const std::string logPath = LogFileNameFor(ExecutablePath());
    // A line from an earlier run is planted so the test can see when the file gets replaced.
    std::ofstream(logPath, std::ios::binary) << "a line from an earlier run\n";

    LogMessage(logTrace1, "filtered %d", 1);
    // A filtered message neither opens nor replaces the log, so the planted line is still the only
    // one.
    EXPECT_EQ(Lines(logPath), std::vector<std::string>{"a line from an earlier run"});

    LogMessage(logError, "cFile::Open - %s failed with %x", "a.swf", 5u);
    // A combined level passes because it includes logError, but it gets the dotted tag.
    LogMessage(logError | logInfo, "both %d%%", 50);
    LogMessage(logInfo, "filtered too");
    const std::vector<std::string> lines = Lines(logPath);
    ASSERT_EQ(lines.size(), 2u);
    // Tag (9 characters), time stamp (24), message.
    EXPECT_EQ(lines[0].substr(0, 9), ".ERROR.. ");
    EXPECT_TRUE(IsTimeStamp(lines[0].substr(9, 24))) << lines[0];
    EXPECT_EQ(lines[0].substr(33), "cFile::Open - a.swf failed with 0x5");
    EXPECT_EQ(lines[1].substr(0, 9), "........ ");
    EXPECT_TRUE(IsTimeStamp(lines[1].substr(9, 24))) << lines[1];
    EXPECT_EQ(lines[1].substr(33), "both 50%");
    // The log is removed, so it does not stay next to the executable.
    EXPECT_TRUE(RemoveFile(logPath));
}

}  // namespace
