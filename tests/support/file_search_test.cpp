/*
 * Checks which directory entries the search filter lets through and how cFileSearch walks them.
 * SearchFilterMatches is tested on its own with a table of masks, attributes and names. The
 * fixture then writes two .swf files, a .jpeg with blanks in its name and a folder named sub.swf,
 * and runs real searches over them. A search is started with First, advanced with Next while it
 * returns true, and ended with Close; FileExists and FindFileName are checked over the same files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "scratch_folder.h"
#include "support/file_ops.h"
#include "support/file_search.h"

namespace {

struct FilterCase {
    uint32_t mask;
    uint32_t attributes;
    const char* name;
    bool matches;
};

TEST(SearchFilter, AttributesAndDotNames) {
    // Hidden alone fails the file mask, but hidden with read-only passes; zero attributes pass
    // only when the mask asks for normal files; "." and ".." are refused even when directories are
    // asked for.
    const FilterCase cases[] = {
        {searchFileMask, attrArchive, "a.swf", true},
        {searchFileMask, attrReadOnly | attrHidden, "a.swf", true},
        {searchFileMask, attrHidden, "a.swf", false},
        {searchFileMask, attrDirectory, "sub", false},
        {searchFileMask, 0, "a.swf", true},   // no attributes counts as normal
        {attrArchive, 0, "a.swf", false},     // unless normal was not asked for
        {0, attrArchive, "a.swf", false},
        {attrDirectory, attrDirectory, ".", false},
        {attrDirectory, attrDirectory, "..", false},
        {attrDirectory, attrDirectory, "...", true},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " mask " << c.mask << " attributes " << c.attributes);
        EXPECT_EQ(SearchFilterMatches(c.mask, c.attributes, c.name), c.matches);
    }
}

class FileSearchTest : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        WriteFile("movie1.swf", "12345");
        WriteFile("movie2.swf", "");
        WriteFile("A Long Picture Name.jpeg", "jpeg");
        std::filesystem::create_directory(folder_ / "sub.swf");
    }

    // A set makes the comparison independent of the order in which entries come back; each name is
    // the bare file name, without its folder.
    std::set<std::string> Names(uint32_t mask, const std::string& pattern) {
        std::set<std::string> names;
        cFileSearch search;
        for (bool found = search.First(mask, PathOf(pattern).c_str()); found; found = search.Next())
            names.insert(search.name);
        search.Close();
        return names;
    }
};

TEST_F(FileSearchTest, WalksTheMatchesThatPassTheFilter) {
    using NameSet = std::set<std::string>;
    EXPECT_EQ(Names(searchFileMask, "*.swf"), (NameSet{"movie1.swf", "movie2.swf"}));
    EXPECT_EQ(Names(searchFileMask, "*"),
              (NameSet{"movie1.swf", "movie2.swf", "A Long Picture Name.jpeg"}));
    // Only the folder comes back, which shows that "." and ".." are left out of a directory
    // search.
    EXPECT_EQ(Names(attrDirectory, "*"), (NameSet{"sub.swf"}));
    EXPECT_EQ(Names(searchFileMask, "*.none"), NameSet{});
    // A zero mask lets nothing through.
    EXPECT_EQ(Names(0, "*"), NameSet{});
}

TEST_F(FileSearchTest, EntryDescribesTheMatch) {
    cFileSearch search;
    ASSERT_TRUE(search.First(searchFileMask, PathOf("movie1.swf").c_str()));
    EXPECT_STREQ(search.name, "movie1.swf");
    // Five bytes, from the "12345" written in SetUp.
    EXPECT_EQ(search.entry.sizeLow, 5u);
    EXPECT_EQ(search.entry.sizeHigh, 0u);
    EXPECT_FALSE(search.entry.attributes & attrDirectory);
    EXPECT_NE(search.entry.lastWriteTime.high, 0u);
    EXPECT_FALSE(search.Next());
    search.Close();
    // Close sets findHandle to -1, and Next after Close returns false.
    EXPECT_EQ(search.findHandle, -1);
    EXPECT_FALSE(search.Next());
}

TEST_F(FileSearchTest, FileExistsOnlyForFiles) {
    EXPECT_TRUE(FileExists(PathOf("movie1.swf").c_str()));
    // FileExists accepts a wildcard pattern and is true when any file matches it.
    EXPECT_TRUE(FileExists(PathOf("*.jpeg").c_str()));
    // A folder does not count, even though an entry of that name exists.
    EXPECT_FALSE(FileExists(PathOf("sub.swf").c_str()));
    EXPECT_FALSE(FileExists(PathOf("missing.swf").c_str()));
    EXPECT_FALSE(FileExists(PathOf("no-folder/*.swf").c_str()));
    RemoveFile(PathOf("movie2.swf"));
    EXPECT_FALSE(FileExists(PathOf("movie2.swf").c_str()));
}

TEST_F(FileSearchTest, FindFileNameGivesTheNameOrThePatternItself) {
    char name[260] = "stale";
    // On success only the matched name, without its folder, is written.
    EXPECT_TRUE(FindFileName(name, PathOf("A*.jpeg").c_str()));
    EXPECT_STREQ(name, "A Long Picture Name.jpeg");

    std::string missing = PathOf("missing.swf");
    EXPECT_FALSE(FindFileName(name, missing.c_str()));
    // On failure the whole pattern, folder included, is copied into name.
    EXPECT_EQ(name, missing);
}

}  // namespace
