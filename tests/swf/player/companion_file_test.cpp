// Movies load only the companion files beside them: every other address
// is a failed load, never a read elsewhere.
#include "action_assembler.h"
#include "swf/companion_file.h"
#include "swf/player.h"
#include "swf/support/swf_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace swf {
namespace {

namespace fs = std::filesystem;
using test::cAssembler;
using ::testing::ElementsAre;

constexpr uint16_t kDoAction = 12;

// Each refused address maps to an empty name; only a bare file name is kept.
TEST(CompanionFile, OnlyAPlainNameBesideTheMovieIsRead) {
    // The list covers empty input, URLs, absolute and drive paths, parent and sub folders, the dot
    // names, reserved device names, a trailing dot and a control character.
    const char* const refused[] = {
        "",
        "http://example.com/data.xml",
        "file:///etc/passwd",
        "/etc/passwd",
        "\\\\server\\share\\data.xml",
        "C:\\data.xml",
        "c:data.xml",
        "../data.xml",
        "..\\data.xml",
        "sub/../../data.xml",
        "sub/data.xml",
        "..",
        ".",
        "NUL",
        "con.txt",
        "data.xml.",
        "da\tta.xml",
    };
    // Streaming the address labels any failing case.
    for (const char* address : refused) EXPECT_EQ(CompanionFileName(address), "") << address;
    EXPECT_EQ(CompanionFileName("data.xml"), "data.xml");
    EXPECT_EQ(CompanionFileName("data.txt?nocache=12"), "data.txt");  // a cache buster names the same file
    // Everything from the '?' on is dropped, even text that looks like a path, so only "x.txt" is
    // checked.
    EXPECT_EQ(CompanionFileName("x.txt?../../y"), "x.txt");
}

class CompanionFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Adding the random seed and the test name keeps runs and tests from sharing a folder.
        root = fs::temp_directory_path() / ("zv_companion_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // vars.txt sits beside the movie, and outside.txt one level up is what "../outside.txt"
        // would reach.
        fs::create_directories(root / "movie");
        Write(root / "outside.txt", "a=secret");
        Write(root / "movie" / "vars.txt", "a=1&b=two+words");
    }
    void TearDown() override { fs::remove_all(root); }
    // Binary mode writes the bytes as given, and the temporary stream closes and flushes before
    // the test reads the file.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // This folder is passed both to ReadCompanionFile and to cPlayer::Load.
    std::string Folder() { return (root / "movie").string(); }

    fs::path root;
};

TEST_F(CompanionFolder, ReadsBesideTheMovieAndNowhereElse) {
    std::string bytes;
    EXPECT_TRUE(ReadCompanionFile(Folder(), "vars.txt", bytes));
    EXPECT_EQ(bytes, "a=1&b=two+words");
    // Both a relative escape and an absolute path to the same file fail.
    EXPECT_FALSE(ReadCompanionFile(Folder(), "../outside.txt", bytes));
    EXPECT_FALSE(ReadCompanionFile(Folder(), (root / "outside.txt").string(), bytes));
    EXPECT_FALSE(ReadCompanionFile(Folder(), "missing.txt", bytes));
    // vars.txt is 15 bytes, over the limit of 4, so the read fails even though the file exists.
    EXPECT_FALSE(ReadCompanionFile(Folder(), "vars.txt", bytes, 4));  // larger than allowed
}

TEST_F(CompanionFolder, MovieLoadsVariablesAfterItsFrameScript) {
    // v = new LoadVars(); v.onLoad = function (ok) { trace(ok); trace(this.a); };
    // v.load(address) for the companion file, then for one outside the
    // folder, which fails and leaves a as the first load left it.
    cAssembler onLoad;
    onLoad.Get("ok").Trace().Push({"this"}).Op(0x1C).Push({"a"}).Op(0x4E).Trace();
    cAssembler script;
    // v = new LoadVars(), called with zero arguments.
    script.Push({"v", 0, "LoadVars"}).Op(0x40).Op(0x1D);
    script.Get("v").Push({"onLoad"}).Function("", {"ok"}, onLoad).Op(0x4F);
    for (const char* address : {"vars.txt", "../outside.txt"}) {
        script.Push({address, 1, "v"}).Op(0x1C).Push({"load"}).Op(0x52).Op(0x17);
    }
    script.TraceValue("frame done");
    test::cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    cPlayer player;
    std::vector<std::string> heard;
    player.SetOnTrace([&](const std::string& line) { heard.push_back(line); });
    player.Load(movie.Finish(), Folder());
    player.Advance(0);
    // "frame done" comes first, so loads report after the frame script; the second load fails with
    // a still "1".
    EXPECT_THAT(heard, ElementsAre("frame done", "true", "1", "false", "1"));
}

// The byte counts stay through a script's delete: getBytesLoaded reads them.
TEST_F(CompanionFolder, LoadedByteCountsCannotBeDeleted) {
    cAssembler onData;  // delete this._bytesLoaded; trace(this.getBytesLoaded()); trace(this._bytesTotal)
    onData.Push({"this"}).Op(0x1C).Push({"_bytesLoaded"}).Op(0x3A).Op(0x17);
    onData.Push({0, "this"}).Op(0x1C).Push({"getBytesLoaded"}).Op(0x52).Trace();
    onData.Push({"this"}).Op(0x1C).Push({"_bytesTotal"}).Op(0x4E).Trace();
    cAssembler script;
    // x = new XML(), called with zero arguments.
    script.Push({"x", 0, "XML"}).Op(0x40).Op(0x1D);
    script.Get("x").Push({"onData"}).Function("", {}, onData).Op(0x4F);
    script.Push({"vars.txt", 1, "x"}).Op(0x1C).Push({"load"}).Op(0x52).Op(0x17);
    // This delete happens in the frame script, before any data arrives.
    script.Get("x").Push({"_bytesLoaded"}).Op(0x3A).Op(0x17);
    script.Get("x").Push({"_bytesLoaded"}).Op(0x4E).Trace();
    test::cSwfWriter movie{8, {0, 2000, 0, 2000}, 10};
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    cPlayer player;
    std::vector<std::string> heard;
    player.SetOnTrace([&](const std::string& line) { heard.push_back(line); });
    player.Load(movie.Finish(), Folder());
    player.Advance(0);
    // "0" is traced before the load completes; both 15s match the 15-byte vars.txt and show up
    // after onData's delete.
    EXPECT_THAT(heard, ElementsAre("0", "15", "15"));
}

}  // namespace
}  // namespace swf
