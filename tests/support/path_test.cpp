/*
 * Tests the path helpers: SplitPath and JoinPath on tables of Windows, POSIX and mixed paths,
 * their use of one buffer as both input and output, AllocZeroed, and the paths of the executable
 * and the temporary folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/file_ops.h"
#include "support/path.h"

namespace {

struct SplitCase {
    const char* path;
    const char* directory;
    const char* name;
};

TEST(SplitPath, CutsAtTheRightmostSeparator) {
    // SplitPath cuts at the last '\\', '/' or ':', and that separator belongs to neither part, so
    // "C:File" gives "C", and a trailing separator gives an empty name.
    const SplitCase cases[] = {
        {"C:\\Dir\\File.swf", "C:\\Dir", "File.swf"},
        {"C:File", "C", "File"},
        {"File.swf", "", "File.swf"},
        {"C:\\Dir\\", "C:\\Dir", ""},
        {"/usr/a/b.swf", "/usr/a", "b.swf"},
        {"dir\\sub/mixed:name", "dir\\sub/mixed", "name"},
        {"", "", ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        char directory[maxPath] = "stale";
        char name[maxPath] = "stale";
        SplitPath(c.path, directory, name);
        EXPECT_STREQ(directory, c.directory);
        EXPECT_STREQ(name, c.name);
    }
}

TEST(SplitPath, FillsOnlyTheBuffersGivenAndMayWriteOverItsInput) {
    char name[maxPath] = "stale";
    // A null buffer is skipped, so either part can be asked for alone.
    SplitPath("C:\\Dir\\File.swf", nullptr, name);
    EXPECT_STREQ(name, "File.swf");

    char path[maxPath] = "C:\\Dir\\File.swf";
    // The directory is written into the buffer it was read from and comes out as the leading part
    // of it.
    SplitPath(path, path, nullptr);
    EXPECT_STREQ(path, "C:\\Dir");
}

struct JoinCase {
    const char* directory;
    const char* name;
    std::string joined;
};

TEST(JoinPath, InsertsASeparatorOnlyWhereNeeded) {
    const std::string separator(1, pathSeparator);
    // A separator is added only when the directory is non-empty and does not already end in a
    // separator or a colon, so "C:" stays a drive prefix; a null directory or name counts as
    // empty.
    const JoinCase cases[] = {
        {"C:\\Temp\\", "a.swf", "C:\\Temp\\a.swf"},
        {"C:\\Temp", "a.swf", "C:\\Temp" + separator + "a.swf"},
        {"", "a.swf", "a.swf"},
        {nullptr, "a.swf", "a.swf"},
        {"C:", "a.swf", "C:a.swf"},
        {"/tmp/", "a.swf", "/tmp/a.swf"},
        {"C:\\Temp", nullptr, "C:\\Temp"},
        {nullptr, nullptr, ""},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.joined);
        char destination[maxPath] = "stale";
        JoinPath(destination, c.directory, c.name);
        EXPECT_EQ(destination, c.joined);
    }
}

TEST(JoinPath, AppendsToItsOwnDestination) {
    char path[maxPath] = "C:\\Temp\\";
    // The destination is also the directory, and the name is appended after it.
    JoinPath(path, path, "a.swf");
    EXPECT_STREQ(path, "C:\\Temp\\a.swf");
}

TEST(AllocZeroed, GivesAZeroFilledBlock) {
    unsigned char* block = static_cast<unsigned char*>(AllocZeroed(4096));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 4096; ++i) ASSERT_EQ(block[i], 0) << i;
    free(block);
}

TEST(ProgramPaths, ExecutableAndTemporaryFolder) {
    char name[maxPath];
    SplitPath(ExecutablePath().c_str(), nullptr, name);
    // rfind at position 0 checks that the name starts with "test_support", whatever extension
    // follows.
    EXPECT_EQ(std::string(name).rfind("test_support", 0), 0u) << ExecutablePath();

    std::string temp = TempFolder();
    ASSERT_FALSE(temp.empty());
    // TempFolder ends with a separator, so a name can be appended to it directly.
    EXPECT_TRUE(IsPathSeparator(temp.back())) << temp;
    EXPECT_TRUE(CanWriteFolder(temp)) << temp;
    EXPECT_FALSE(CanWriteFolder(temp + "zv-no-such-folder"));
}

}  // namespace
