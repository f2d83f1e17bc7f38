/*
 * Checks in a scratch folder that MoveFileReplacing puts the source's content in place of the
 * target and removes the source, that a failed replace leaves the target as it was, and that
 * RemoveFile reports whether anything was removed.
 */
#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.h"
#include "support/file_ops.h"
#include "support/file_search.h"

namespace {

class FileOpsTest : public ScratchFolderTest {};

TEST_F(FileOpsTest, ReplaceFileSwapsInTheNewContent) {
    const std::string target = WriteFile("archive.scr", "old archive");
    const std::string source = WriteFile("archive.new", "new archive");
    EXPECT_TRUE(MoveFileReplacing(source, target));
    EXPECT_EQ(ReadWholeFile(target), "new archive");
    EXPECT_FALSE(FileExists(source.c_str()));
}

TEST_F(FileOpsTest, AFailedReplaceLeavesTheTargetWhole) {
    const std::string target = WriteFile("archive.scr", "old archive");
    // The source is missing, so the move fails and the target keeps its old content.
    EXPECT_FALSE(MoveFileReplacing(PathOf("missing.new"), target));
    EXPECT_EQ(ReadWholeFile(target), "old archive");
}

TEST_F(FileOpsTest, RemoveFileReportsWhetherAFileWent) {
    const std::string path = WriteFile("movie.swf", "x");
    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(FileExists(path.c_str()));
    // A second removal of the same path finds nothing and returns false.
    EXPECT_FALSE(RemoveFile(path));
}

}  // namespace
