/*
 * Tests cFile against real files in a scratch folder: create, open, write, seek, read, truncate
 * and close, and CopyRange between two open files. Failures come back as std::runtime_error whose
 * message is the text of an error code, followed by a blank and the path when a file could not be
 * opened or created. RaisedMessage catches that message so it can be compared. Each test uses the
 * fixture's two cFile members, which TearDown closes before the folder is removed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "support/error_codes.h"
#include "support/file.h"

namespace {

// The message of the runtime_error that `action` raises; fails when none is.
template <typename Action>
std::string RaisedMessage(Action action) {
    // Exceptions of any other type are not caught here and end the test as an error.
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    ADD_FAILURE() << "nothing was raised";
    return std::string();
}

std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    // Byte i is i*7 plus i/251, cut to a char; without the i/251 term the bytes would repeat every
    // 256 positions, and a copy shifted by 256 would still compare equal.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

class FileTest : public ScratchFolderTest {
protected:
    void TearDown() override {
        // Close on a file that is not open just returns -1, so both files are closed whatever
        // state the test left them in.
        file.Close();
        other.Close();
        ScratchFolderTest::TearDown();
    }
    cFile file;
    cFile other;
};

TEST_F(FileTest, WriteSeekReadTruncateRoundTrip) {
    std::string path = PathOf("data.bin");
    file.Create(path, fileAttributeNormal, fileShareRead);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetSize(), 10u);
    // Seek returns the new position: 10 - 4 = 6 from the end, then 6 + 1 = 7 from there, which
    // leaves "789" to read.
    EXPECT_EQ(file.Seek(-4, fileEnd), 6u);
    EXPECT_EQ(file.Seek(1, fileCurrent), 7u);
    char buffer[3] = {};
    EXPECT_NE(file.Read(buffer, 3), 0);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file.Seek(4, fileBegin), 4u);
    // SetEnd cuts the file at the current position, 4, so "0123" remains.
    file.SetEnd();
    EXPECT_EQ(file.GetSize(), 4u);
    EXPECT_NE(file.Close(), -1);
    EXPECT_EQ(ReadWholeFile(path), "0123");
}

TEST_F(FileTest, ReadPastTheEndRaisesEndOfFileAndKeepsTheBytesRead) {
    file.Create(PathOf("short.bin"), fileAttributeNormal, fileShareRead);
    file.Write("abcdefgh", 8);
    file.Seek(4, fileBegin);
    char buffer[10] = {};
    // Only 4 of the 10 bytes asked for remain after position 4; the read raises, but those 4 bytes
    // are already in the buffer.
    EXPECT_EQ(RaisedMessage([&] { file.Read(buffer, 10); }), ErrorText(sysHandleEof));
    EXPECT_EQ(std::string(buffer, 4), "efgh");
    // Nothing is left: a read of 0 bytes at the end still succeeds.
    EXPECT_NE(file.Read(buffer, 0), 0);
}

TEST_F(FileTest, OpenOfAMissingFileNamesCauseAndFile) {
    std::string path = PathOf("missing.bin");
    EXPECT_EQ(RaisedMessage([&] { file.Open(path.c_str(), fileAccessRead, fileShareRead); }),
              ErrorText(sysFileNotFound) + " " + path);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Close(), -1);
}

TEST_F(FileTest, CreateEmptiesAnExistingFile) {
    std::string path = WriteFile("old.bin", "old content");
    file.Create(path, fileAttributeNormal, fileShareRead);
    EXPECT_EQ(file.GetSize(), 0u);
}

TEST_F(FileTest, CreateOverAReadOnlyFileIsDeniedAndLeavesItWhole) {
    std::string path = PathOf("locked.bin");
    // The read-only attribute affects later opens; this handle was created with write access and
    // can still write.
    file.Create(path, fileAttributeReadOnly, fileShareRead);
    file.Write("keep", 4);
    file.Close();
    try {
        // If the file can be opened for writing here, the denial below cannot happen, so the test
        // is skipped.
        other.Open(path.c_str(), fileAccessWrite, fileShareRead);
        GTEST_SKIP() << "read-only files can be written here (Wine run as root)";
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(RaisedMessage([&] { file.Create(path, fileAttributeNormal, fileShareRead); }),
              ErrorText(sysAccessDenied) + " " + path);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadWholeFile(path), "keep");
}

TEST_F(FileTest, SeekBeforeTheStartRaisesAndKeepsThePosition) {
    file.Create(PathOf("seek.bin"), fileAttributeNormal, fileShareRead);
    file.Write("abc", 3);
    EXPECT_FALSE(RaisedMessage([&] { file.Seek(-1, fileBegin); }).empty());
    EXPECT_FALSE(RaisedMessage([&] { file.Seek(-4, fileCurrent); }).empty());
    // Both failed seeks left the position at 3, the end of what was written.
    EXPECT_EQ(file.Seek(0, fileCurrent), 3u);
}

TEST_F(FileTest, WriteToAFileOpenedForReadingRaises) {
    std::string path = WriteFile("readonly-handle.bin", "abc");
    file.Open(path.c_str(), fileAccessRead, fileShareRead | fileShareWrite);
    EXPECT_FALSE(RaisedMessage([&] { file.Write("x", 1); }).empty());
}

TEST_F(FileTest, CloseTwiceReturnsMinusOneTheSecondTime) {
    file.Create(PathOf("close.bin"), fileAttributeNormal, fileShareRead);
    EXPECT_NE(file.Close(), -1);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Close(), -1);
}

// Copies across piece boundaries from and to positions inside the files.
TEST_F(FileTest, CopyRangeCopiesExactlyTheRunAtTheCurrentPositions) {
    // 8192 is the size of one copy piece, so the counts cover nothing, one byte, part of a piece,
    // exactly one piece, one byte past it and several pieces.
    for (uint32_t count : {0u, 1u, 100u, 8192u, 8193u, 20000u}) {
        SCOPED_TRACE(count);
        // The 50 spare bytes leave room for a copy that starts at position 10.
        const std::string source = Pattern(count + 50);
        file.Open(WriteFile("source.bin", source).c_str(), fileAccessRead, fileShareRead);
        other.Create(PathOf("target.bin"), fileAttributeNormal, fileShareRead);
        // The target is already at position 4, so the copy must land after "head".
        other.Write("head", 4);
        file.Seek(10, fileBegin);
        CopyRange(file, other, count);
        EXPECT_EQ(file.Seek(0, fileCurrent), 10 + count);
        EXPECT_EQ(other.Seek(0, fileCurrent), 4 + count);
        file.Close();
        other.Close();
        EXPECT_EQ(ReadWholeFile(PathOf("target.bin")), "head" + source.substr(10, count));
    }
}

TEST_F(FileTest, CopyRangePastTheSourceEndRaisesEndOfFile) {
    file.Open(WriteFile("source.bin", Pattern(9000)).c_str(), fileAccessRead, fileShareRead);
    other.Create(PathOf("target.bin"), fileAttributeNormal, fileShareRead);
    // 9001 - 8192 = 809 bytes are asked for in the second piece, but only 808 are left.
    EXPECT_EQ(RaisedMessage([&] { CopyRange(file, other, 9001); }), ErrorText(sysHandleEof));
    // The first full piece went through before the short one failed.
    EXPECT_EQ(other.GetSize(), 8192u);
}

}  // namespace
