/*
 * Runs the zvpack commands end to end in the fixture's scratch folder. Each test builds an archive
 * from the fixture manifest through Build, then runs verify, info, list or extract on it and
 * checks their exit codes, printed output and written files. Captured collects what a command
 * prints, because info prints JSON that the tests parse and verify prints a report that they
 * search. Spoil damages one entry of a built archive in place, so that verify has something to
 * find. Failures come out as exceptions, while problems a command reports come back as exit code
 * 1.
 */
#include <fstream>
#include <functional>

#include "pak/pak_movie.h"
#include "pak/pak_saver_info.h"
#include "support/file.h"
#include "swf/support/swf_writer.h"
#include "tools/zvpack/commands.h"
#include "tools/zvpack/manifest.h"
#include "zvpack_fixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

class CommandsTest : public ZvpackFixture {
protected:
    // Builds the fixture's manifest into `output` as a stand-alone archive.
    int Build(const std::string& output, uint32_t seed = 11, const std::string& player = "none") {
        // The manifest is written afresh on every call, so an edit a test makes to `manifest`
        // between two builds reaches the next build.
        BuildOptions options;
        options.manifest = WriteManifest(manifest).string();
        options.output = output;
        options.player = player;
        options.seed = seed;
        return BuildCommand(options);
    }

    // Runs `command` with standard output captured and returns what it printed; the exit code goes
    // to `exitCode` only when a pointer is given. Use it only for commands that return, because a
    // throw would skip GetCapturedStdout and leave the capture running.
    static std::string Captured(const std::function<int()>& command, int* exitCode = nullptr) {
        testing::internal::CaptureStdout();
        int code = command();
        if (exitCode) *exitCode = code;
        return testing::internal::GetCapturedStdout();
    }

    // Overwrites `count` bytes in the middle of the live entry (tag, id).
    void Spoil(const std::string& path, PakTag tag, int32_t id) {
        // The archive is opened only to find where the entry's stored bytes lie, and the block
        // ends its lifetime before the file is read and rewritten below.
        uint32_t position;
        {
            cPakFile archive(path, true, 0, 2, fileAccessRead);
            const PakSlot& slot = archive.Slots()[archive.Find(tag, id)];
            // The position is taken halfway into the stored bytes, counted from the archive's
            // start, so the damage falls inside the entry. For example, 1000 stored bytes at
            // offset 200, with the archive starting at 0, are spoiled from byte 700.
            position = archive.ArchiveStart() + slot.offset + slot.storedSize / 2;
        }
        std::string bytes = ReadBytes(path);
        // Each of the 8 bytes from `position` is XORed with 0x5A, which changes every one of them,
        // and the rest of the file is written back unchanged.
        for (int i = 0; i < 8; ++i) bytes[position + i] ^= 0x5A;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(CommandsTest, BuildThenVerifyInfoAndExtract) {
    std::string archive = Path("saver.pak");
    ASSERT_EQ(Build(archive), 0);

    int code = -1;
    // For a freshly built archive, the verify report must contain "sound" and the command must
    // exit with 0.
    EXPECT_NE(Captured([&] { return VerifyCommand(archive); }, &code).find("sound"), std::string::npos);
    EXPECT_EQ(code, 0);

    // Info prints the saver's description as JSON, and the checks follow each manifest setting
    // into it. For example, the launch key action reads back as 2 and the F12 trigger as key code
    // 0x7B.
    json info = json::parse(Captured([&] { return InfoCommand(archive); }));
    EXPECT_EQ(info["title"], "Test Saver");
    EXPECT_EQ(info["publisher"], "Test Publisher");
    EXPECT_EQ(info["minFlashVersion"], 7);
    ASSERT_EQ(info["movies"].size(), 2u);
    EXPECT_EQ(info["movies"][1]["fileName"], "two.swf");
    EXPECT_EQ(info["movies"][1]["dataTag"], "FLPR");
    EXPECT_EQ(info["movies"][1]["keyAction"], 2);
    EXPECT_EQ(info["movies"][1]["keyCode"], 0x7B);
    EXPECT_EQ(info["movies"][1]["launchTarget"], "notepad.exe");
    EXPECT_EQ(info["movies"][1]["endCheckInterval"], 250);
    ASSERT_EQ(info["companions"].size(), 1u);
    EXPECT_EQ(info["companions"][0]["id"], 101);
    EXPECT_EQ(info["companions"][0]["dataTag"], "FILE");
    EXPECT_EQ(info["settings"]["caption"], "Test Settings");
    EXPECT_EQ(info["settings"]["links"][0]["rect"], json({1, 2, 30, 40}));
    // The two images are the preview and the settings logo.
    EXPECT_EQ(info["images"].size(), 2u);

    fs::path out = folder / "out";
    // Extract must print something and exit with 0, and each extracted file must equal the input
    // it came from, byte for byte.
    EXPECT_EQ(Captured([&] { return ExtractCommand(archive, out.string()); }, &code).empty(), false);
    EXPECT_EQ(code, 0);
    for (const char* name : {"one.swf", "two.swf", "words.txt", "preview.jpg", "logo.bmp"})
        EXPECT_EQ(ReadBytes(out / name), ReadBytes(folder / name)) << name;
}

TEST_F(CommandsTest, SameInputsAndSeedGiveTheSameBytes) {
    // The three builds use one manifest: a and b share seed 5 and must be identical, while c uses
    // seed 6 and must differ, so the seed alone changes the bytes.
    ASSERT_EQ(Build(Path("a.pak"), 5), 0);
    ASSERT_EQ(Build(Path("b.pak"), 5), 0);
    ASSERT_EQ(Build(Path("c.pak"), 6), 0);
    EXPECT_EQ(ReadBytes(folder / "a.pak"), ReadBytes(folder / "b.pak"));
    EXPECT_NE(ReadBytes(folder / "a.pak"), ReadBytes(folder / "c.pak"));
}

TEST_F(CommandsTest, AppendsTheArchiveToThePlayer) {
    // The player is 3002 bytes: "MZ" followed by 3000 filler bytes.
    std::string player = WriteFile("player.scr", "MZ" + std::string(3000, 'p')).string();
    ASSERT_EQ(Build(Path("saver.scr"), 3, player), 0);
    ASSERT_EQ(Build(Path("alone.pak"), 3), 0);

    std::string saver = ReadBytes(folder / "saver.scr");
    // The saver begins with the player unchanged, and the archive read from it starts right where
    // the player ends, at 3002.
    EXPECT_EQ(saver.substr(0, 3002), ReadBytes(player));
    cPakFile_Saver opened(Path("saver.scr"), true, 0, 2, fileAccessRead);
    EXPECT_EQ(opened.ArchiveStart(), 3002u);
    EXPECT_STREQ(opened.SaverInfo().Title(), "Test Saver");
    // Everything but the archive's start is the stand-alone archive itself.
    EXPECT_EQ(saver.size(), 3002 + ReadBytes(folder / "alone.pak").size());
}

TEST_F(CommandsTest, AFailedBuildLeavesTheOldOutputAndNoTemporaryFile) {
    fs::path output = WriteFile("saver.scr", "the old saver");
    manifest["movies"][0]["file"] = "missing.swf";
    // First failure: the manifest names a movie file that does not exist.
    EXPECT_THROW(Build(output.string()), std::exception);
    manifest["movies"][0]["file"] = "one.swf";
    // Second failure: the movie is restored, so only the player path, which names no file, is
    // wrong.
    EXPECT_THROW(Build(output.string(), 1, Path("no-player.scr")), std::exception);

    // Neither failed build touched the existing output, and no path containing .tmp is left in the
    // folder.
    EXPECT_EQ(ReadBytes(output), "the old saver");
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// An author without a preview picture names a movie's frame: the build draws
// it with the player, at the display panel's preview size.
TEST_F(CommandsTest, DrawsThePreviewFromAMovieFrame) {
    // The movie's stage rectangle is {0, 4000, 0, 3000}, the 4:3 shape that the comment below
    // relies on.
    swf::test::cSwfWriter movie(8, {0, 4000, 0, 3000}, 24);
    // The three bytes after tag 9 are the colour that the right half of the preview is expected to
    // show below.
    movie.Tag(9, {0x10, 0x20, 0x90});
    movie.Tag(32, swf::test::RectangleShape(1, {0, 2000, 0, 3000}, {0xE0, 0x30, 0x20, 0xFF}));
    // Frame 1 ends empty, and the rectangle, character 1, is placed only in frame 2, so the
    // preview shows it only if the build draws the frame asked for.
    movie.ShowFrame();
    movie.Tag(26, swf::test::PlaceObject2(swf::test::Placement::New(1, 1))).ShowFrame();
    std::string bytes(reinterpret_cast<const char*>(movie.Finish().data()), movie.Finish().size());
    WriteFile("two.swf", bytes);
    // fromMovie counts movies from 1, so 2 names two.swf, which was just rewritten with the movie
    // above.
    manifest["preview"] = {{"fromMovie", 2}, {"frame", 2}};
    ASSERT_EQ(Build(Path("saver.pak")), 0);

    fs::path out = folder / "out";
    ASSERT_EQ(Captured([&] { return ExtractCommand(Path("saver.pak"), out.string()); }).empty(), false);
    std::string bmp = ReadBytes(out / "preview.bmp");
    ASSERT_GT(bmp.size(), 54u);
    auto u32 = [&](size_t at) { return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 |
                                       uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 3])) << 24; };
    // The width is read at BMP header offset 18 and the height at 22, both little-endian.
    EXPECT_EQ(u32(18), 152u);
    EXPECT_EQ(u32(22), 112u);
    // The 4:3 stage fits the 152x112 panel whole: the rectangle on its left
    // half, the background on its right (rows are stored bottom up, BGR).
    auto pixel = [&](int x, int y) {
        // Pixels start after the 54-byte header. A 152-pixel row takes 152 * 3 = 456 bytes,
        // already a multiple of 4, so there is no padding. Stored row 111 - y holds screen row y,
        // so y 0 is the last row stored.
        size_t at = 54 + size_t(111 - y) * 456 + size_t(x) * 3;
        return std::vector<int>{uint8_t(bmp[at + 2]), uint8_t(bmp[at + 1]), uint8_t(bmp[at])};
    };
    // Both samples are on the middle row, 56: x 40 lies well inside the left half and x 110 well
    // inside the right half.
    EXPECT_EQ(pixel(40, 56), (std::vector<int>{0xE0, 0x30, 0x20}));
    EXPECT_EQ(pixel(110, 56), (std::vector<int>{0x10, 0x20, 0x90}));

    // There is no movie 3 among the two.
    manifest["preview"] = {{"fromMovie", 3}};
    EXPECT_THROW(Build(Path("bad.pak")), ManifestError);
    manifest["preview"] = {{"fromMovie", 1}};  // "one.swf" is no movie
    EXPECT_THROW(Build(Path("bad.pak")), ManifestError);
}

// The player refuses a compressed entry that large, so the build does, by
// the input's name and before writing anything.
TEST_F(CommandsTest, BuildRefusesAnInputTooLargeToReadCompressed) {
    fs::path huge = WriteFile("huge.swf", "FWS");
    fs::resize_file(huge, uint64_t(pakMaxCompressedSize) + 1);  // sparse: costs no disk space
    manifest["movies"][1]["file"] = "huge.swf";
    std::string output = Path("saver.pak");
    try {
        Build(output);
        ADD_FAILURE() << "built";
    } catch (const ManifestError& error) {
        // The message must begin with the input's JSON path and give the limit as 512 MiB; rfind
        // at 0 checks that it starts that way.
        EXPECT_EQ(std::string(error.what()).rfind("movies[1].file: the file is larger than 512 MiB", 0), 0u)
            << error.what();
    }
    // The input is refused before anything is written, so the output never appears.
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(CommandsTest, DamagedArchivesAreRefusedByEveryCommand) {
    std::string archive = Path("saver.pak");
    ASSERT_EQ(Build(archive), 0);
    std::string bytes = ReadBytes(archive);
    // There are three damaged inputs: the archive less its last 10 bytes, a 4-byte file, and a
    // path with no file at all.
    WriteFile("cut.pak", bytes.substr(0, bytes.size() - 10));
    WriteFile("tiny.pak", "pakh");

    // These are every reading command, with extract wrapped so that it takes the out folder as its
    // second argument.
    const std::function<int(const std::string&)> commands[] = {
        ListCommand, InfoCommand, VerifyCommand,
        [this](const std::string& path) { return ExtractCommand(path, Path("out")); },
    };
    for (const char* name : {"cut.pak", "tiny.pak", "absent.pak"}) {
        for (const auto& command : commands) {
            // Capture is done by hand because the command throws and Captured would never end the
            // capture; whatever was printed is dropped.
            testing::internal::CaptureStdout();
            EXPECT_THROW(command(Path(name)), std::exception) << name;
            testing::internal::GetCapturedStdout();
        }
    }
    // Extract must not have written the first movie out of any damaged archive.
    EXPECT_FALSE(fs::exists(folder / "out" / "one.swf"));
}

TEST_F(CommandsTest, VerifyFindsACorruptEntry) {
    std::string archive = Path("saver.pak");
    ASSERT_EQ(Build(archive), 0);
    // Damages the data entry of movie 2 in place.
    Spoil(archive, pakTagMovieData, 2);
    int code = -1;
    std::string report = Captured([&] { return VerifyCommand(archive); }, &code);
    EXPECT_EQ(code, 1);
    // Verify reports the damage through exit code 1 rather than a throw, and names the entry by
    // its tag and id.
    EXPECT_NE(report.find("entry FLPR 2: "), std::string::npos) << report;
}

TEST_F(CommandsTest, ExtractRefusesANameThatLeavesTheFolder) {
    std::string archive = Path("evil.pak");
    {
        // The archive is built by hand with one movie whose stored file name climbs out of the
        // extract folder; the block ends the writer's lifetime before extract opens the file.
        cPakFile_Saver writer(archive, false, 1, 2, fileAccessRead | fileAccessWrite, 1);
        int32_t data = writer.Put(pakTagMovieData, 1, 3, "FWS");
        cPakMovie movie(writer, false, 1);
        movie.SetFileName("..\\evil.swf");
        movie.SetData(pakTagMovieData, data);
        movie.Store();
    }
    fs::create_directories(folder / "out");
    int code = -1;
    // Extract's error output is captured only so that it can be dropped.
    testing::internal::CaptureStderr();
    Captured([&] { return ExtractCommand(archive, Path("out")); }, &code);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    // Extract must exit with 1, leave out empty, and write nothing into out's parent under the
    // escaping name.
    EXPECT_TRUE(fs::is_empty(folder / "out"));
    EXPECT_FALSE(fs::exists(folder / "evil.swf"));
}
