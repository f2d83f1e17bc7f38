// The four record types: new-record defaults, round trips through Put,
// close and reopen, and writing their files.
#include <gtest/gtest.h>

#include <cstring>

#include "pak/entry_file_name.h"
#include "pak/pak_append.h"
#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"
#include "pak/registry_reference.h"
#include "support/path.h"
#include "pak_test_support.h"

namespace {

// The 8 bytes that every empty reference field holds in a freshly stored record.
const Bytes noIdBytes = {0xFF, 0xFF, 0xFF, 0x8F, 0, 0, 0, 0};

class RecordTest : public ScratchTest {};

TEST_F(RecordTest, NewRecordsStoreTheirDefaults) {
    // The saver information record (tag pakTagSaverInfo, id 0) is expected without any code here
    // creating it.
    cPakFile_Saver pak(PathOf("new.pak"), false, 0, 0, readWrite);
    cPakMovie movie(pak, false, PakNoId);
    cPakImage image(pak, false, 100);
    // None of these objects is given Store, yet each record is readable at once, so a new record
    // writes its defaults on construction.
    cPakSettingsZVO settings(pak, false);

    struct Expected {
        PakTag tag;
        int32_t id;
        size_t size;
        std::vector<size_t> references;
        // The layout: references are offsets where noIdBytes are copied, words are little-endian
        // 32-bit values at offsets, and every other byte is zero.
        std::vector<std::pair<size_t, uint32_t>> words;
    };
    std::vector<size_t> settingsRefs{0};
    // Offset 0, then 10 link slots of 32 bytes with references at 8 and 16 in each; slot 0 gives 8
    // and 16, slot 9 gives 296 and 304.
    for (size_t slot = 0; slot < 10; ++slot) settingsRefs.insert(settingsRefs.end(), {8 + 32 * slot, 16 + 32 * slot});
    const Expected expected[] = {
        {pakTagSaverInfo, 0, 57, {1, 9, 17, 25, 33, 41}, {{49, 0xFFFFFFFF}, {53, 5}}},
        {pakTagMovie, 1, 37, {0, 21}, {{8, 0}, {12, 0x8FFFFFFF}, {29, 0}}},
        {pakTagImage, 100, 26, {0, 18}, {{9, 0x8FFFFFFF}}},
        {pakTagSettings, 0, 341, settingsRefs, {{328, 0x8FFFFFFF}, {333, 0}, {337, 0}}},
    };
    // A movie constructed with PakNoId takes the tag's next id, which is 1 in an empty archive.
    EXPECT_EQ(movie.Id(), 1);
    for (const Expected& e : expected) {
        uint32_t size = 0;
        uint8_t* data = pak.Get(e.tag, e.id, &size);
        Bytes block(data, data + size);
        pak.Release(e.tag, e.id, data);
        ASSERT_EQ(block.size(), e.size);
        Bytes expectedBlock(e.size, 0);
        for (size_t at : e.references) std::copy(noIdBytes.begin(), noIdBytes.end(), expectedBlock.begin() + at);
        for (auto [at, value] : e.words) SetU32(expectedBlock, at, value);
        if (e.tag == pakTagSettings) expectedBlock[332] = 1;  // soundMode
        // The tag is printed as its four characters, so a failure names the record.
        EXPECT_EQ(block, expectedBlock) << "tag " << std::string(reinterpret_cast<const char*>(&e.tag), 4);
    }
}

// Every record type through Put, close and reopen, in both scrambling and
// both compression schemes, with and without a host prefix.
struct RoundTripCase {
    uint8_t scramble;
    uint8_t compress;
    // Length of the host prefix placed before the archive; 0 leaves the archive alone.
    uint32_t prefix;
};

class RecordRoundTripTest : public ScratchTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RecordRoundTripTest, EveryRecordReadsBackAsWritten) {
    const RoundTripCase& c = GetParam();
    SampleContent content;
    std::string path = PathOf("sample.pak");
    WriteSampleArchive(path, c.scramble, c.compress, 1234, content);
    if (c.prefix > 0) {
        WriteBytes(PathOf("host.exe"), MovieLikeBytes(c.prefix, 99));
        AppendPak(PathOf("host.exe"), path, PathOf("saver.scr"));
        path = PathOf("saver.scr");
    }

    // The compress argument here is 2 even for uncompressed archives, yet slots report the schemes
    // they were written with.
    cPakFile_Saver pak(path, true, 0, 2, fileAccessRead);
    EXPECT_EQ(pak.ArchiveStart(), c.prefix);
    for (const PakSlot& slot : pak.Slots()) {
        EXPECT_TRUE(slot.IsLive());
        EXPECT_EQ(slot.scrambleScheme, c.scramble);
        // Only an uncompressed archive fixes every slot's scheme; with scheme 2, short entries may
        // still be stored plain.
        if (c.compress == 0) {
            EXPECT_EQ(slot.compressScheme, 0);
        }
    }
    Bytes bytes = ReadBytes(path);
    const PakSlot& last = pak.Slots().back();
    // The last slot ends exactly at the indexOffset word (offset 64 of the trailing 154-byte
    // header), so the index directly follows the data even behind a prefix.
    EXPECT_EQ(last.offset + last.storedSize, GetU32(bytes, bytes.size() - 154 + 64));

    cPakSaverInfo& info = pak.SaverInfo();
    EXPECT_STREQ(info.Title(), "Ocean Deep");
    EXPECT_STREQ(info.Publisher(), "Zelvio Works");
    EXPECT_STREQ(info.PreviewSourcePath(), "C:\\Art\\preview.jpg");
    EXPECT_EQ(info.PreviewImageId(), 100);
    EXPECT_EQ(info.MinFlashVersion(), 6);

    cPakMovie movie(pak, true, 1);
    EXPECT_STREQ(movie.FileName(), "ocean.swf");
    EXPECT_EQ(movie.DataTag(), pakTagMovieData);
    EXPECT_EQ(movie.KeyAction(), keyActionLaunch);
    EXPECT_EQ(movie.KeyCode(), 0x70u);
    EXPECT_EQ(movie.EndCheckInterval(), 250u);
    // A target that is a plain path resolves to itself.
    EXPECT_STREQ(movie.ResolvedTarget(), "C:\\Program Files\\Ocean\\ocean.exe");
    EXPECT_EQ(pak.Count(pakTagMovieData), 1u);

    cPakMovie companion(pak, true, 101);
    EXPECT_STREQ(companion.FileName(), "fish.xml");
    EXPECT_EQ(companion.KeyAction(), keyActionNone);
    EXPECT_STREQ(companion.ResolvedTarget(), "");
    // A record with no launch target stored gives an empty resolved text but a null LaunchTarget.
    EXPECT_EQ(companion.LaunchTarget(), nullptr);

    cPakImage image(pak, true, 100);
    EXPECT_STREQ(image.FileName(), "preview.jpg");
    EXPECT_EQ(image.ImageType(), 2);

    cPakSettingsZVO settings(pak, true);
    EXPECT_STREQ(settings.Caption(), "Ocean Deep Settings");
    EXPECT_STREQ(settings.Address(1), "http://example.com/player");
    EXPECT_STREQ(settings.LinkText(1), "Get the player");
    PakLinkRect rect = settings.LinkRect(1);
    EXPECT_EQ(rect.right - rect.left, 104);
    // The link rectangle 99,266,203,287 read back gives a width of 104 and a height of 21.
    EXPECT_EQ(rect.bottom - rect.top, 21);
    // Link slots never set read back as empty strings, not null.
    EXPECT_STREQ(settings.Address(2), "");
    EXPECT_EQ(settings.LogoImageId(), 100);
    EXPECT_EQ(settings.SoundMode(), 2);
    EXPECT_EQ(settings.ShowDetail(), 1u);
    EXPECT_EQ(settings.ShowFullScreen(), 0u);

    std::filesystem::create_directory(PathOf("work"));
    movie.ExtractTo(PathOf("work"));
    // A trailing separator on the folder is accepted as well.
    companion.ExtractTo(PathOf("work") + "/");
    image.ExtractTo(PathOf("work"));
    EXPECT_EQ(ReadBytes(movie.Path()), content.movie);
    EXPECT_EQ(ReadBytes(companion.Path()), content.companion);
    // Each record's Path names the file ExtractTo wrote, and its bytes equal the content that was
    // stored.
    EXPECT_EQ(ReadBytes(image.Path()), content.picture);
}

INSTANTIATE_TEST_SUITE_P(Schemes, RecordRoundTripTest,
                         ::testing::Values(RoundTripCase{0, 0, 0}, RoundTripCase{0, 2, 0}, RoundTripCase{1, 0, 0},
                                           RoundTripCase{1, 2, 0}, RoundTripCase{0, 2, 4096},
                                           RoundTripCase{1, 0, 513}, RoundTripCase{1, 2, 70001}),
                         [](const auto& info) {
                             // Gives test names such as "scramble1_compress2_prefix70001".
                             return "scramble" + std::to_string(info.param.scramble) + "_compress" +
                                    std::to_string(info.param.compress) + "_prefix" +
                                    std::to_string(info.param.prefix);
                         });

TEST_F(RecordTest, MovieFileLivesAsLongAsItsObject) {
    WriteSampleArchive(PathOf("sample.pak"), 1, 2, 5);
    cPakFile pak(PathOf("sample.pak"), true, 0, 0, fileAccessRead);
    std::string path;
    {
        cPakMovie movie(pak, true, 1);
        movie.ExtractTo(Folder());
        path = movie.Path();
        // The file lands in the given folder under the file name stored in the record.
        EXPECT_EQ(path, Folder() + pathSeparator + "ocean.swf");
        EXPECT_TRUE(movie.Written());
    }
    // Destroying the movie object deletes the file it extracted.
    EXPECT_FALSE(std::filesystem::exists(path));

    // Removed meanwhile by someone else: the destructor stays quiet.
    cPakMovie movie(pak, true, 1);
    movie.ExtractTo(Folder());
    // The file is already gone when the destructor runs, and the test passes only if that causes
    // no error.
    std::filesystem::remove(movie.Path());
}

TEST_F(RecordTest, MovieWithoutDataWritesNothing) {
    std::string path = PathOf("nodata.pak");
    {
        cPakFile pak(path, false, 0, 0, readWrite);
        cPakMovie movie(pak, false, 1);
        movie.SetFileName("none.swf");
        // A data id of -1 marks a movie that carries no data.
        movie.SetData(pakTagMovieData, -1);
        movie.Store();
    }
    cPakFile pak(path, true, 0, 0, fileAccessRead);
    cPakMovie movie(pak, true, 1);
    movie.ExtractTo(Folder());
    EXPECT_EQ(movie.Path(), "");
    EXPECT_FALSE(movie.Written());
    // Nothing was written, so the folder still holds only the archive.
    EXPECT_EQ(Listing(), std::vector<std::string>{"nodata.pak"});
}

TEST_F(RecordTest, MissingMovieDataLeavesNoEmptyFile) {
    std::string path = PathOf("missing.pak");
    {
        cPakFile pak(path, false, 0, 0, readWrite);
        cPakMovie movie(pak, false, 1);
        movie.SetFileName("gone.swf");
        // Id 9 is referenced but never stored, so extraction has nothing to read.
        movie.SetData(pakTagMovieData, 9);
        movie.Store();
    }
    cPakFile pak(path, true, 0, 0, fileAccessRead);
    cPakMovie movie(pak, true, 1);
    EXPECT_THROW(movie.ExtractTo(Folder()), std::runtime_error);
    EXPECT_FALSE(movie.Written());
    // The failed extraction leaves no empty ocean-less file behind; only the archive remains.
    EXPECT_EQ(Listing(), std::vector<std::string>{"missing.pak"});
}

TEST_F(RecordTest, LaunchKeyWithoutTargetIsSwitchedOffInteractiveKeyStays) {
    std::string path = PathOf("target.pak");
    {
        cPakFile pak(path, false, 0, 0, readWrite);
        cPakMovie movie(pak, false, 1);
        movie.SetKeyAction(keyActionLaunch);
        movie.Store();
        cPakMovie plain(pak, false, 2);
        plain.SetLaunchTarget("C:\\Tools\\run.exe");
        plain.Store();
        cPakMovie interactive(pak, false, 3);
        interactive.SetKeyAction(keyActionInteractive);
        interactive.Store();
    }
    cPakFile pak(path, true, 0, 0, fileAccessRead);
    // Movie 1 asked to launch with no target, so it reads back with key action none.
    EXPECT_EQ(cPakMovie(pak, true, 1).KeyAction(), keyActionNone);
    // The interactive key needs no target and is kept.
    EXPECT_EQ(cPakMovie(pak, true, 3).KeyAction(), keyActionInteractive);
    // With key action 0 no resolution takes place.
    EXPECT_STREQ(cPakMovie(pak, true, 2).ResolvedTarget(), "");
}

// The preview and the logo are written with keepExisting cleared; other
// callers keep a user's file of the same name.
struct ExistingFileCase {
    const char* name;
    bool existing;
    bool keepExisting;
    bool pictureWritten;
    bool fileRemains;
};

class ImageExtractTest : public ScratchTest, public ::testing::WithParamInterface<ExistingFileCase> {};

// Expected results: kept leaves the user's 4 bytes in place; overwritten writes the picture;
// created_and_removed writes the picture and deletes it with the object.
TEST_P(ImageExtractTest, ExistingFilesAreKeptOrOverwrittenButNeverRemoved) {
    const ExistingFileCase& c = GetParam();
    SampleContent content;
    WriteSampleArchive(PathOf("sample.pak"), 0, 2, 5, content);
    std::filesystem::create_directory(PathOf("dir"));
    Bytes users = {'u', 's', 'e', 'r'};
    if (c.existing) WriteBytes(PathOf("dir/preview.jpg"), users);
    {
        cPakFile pak(PathOf("sample.pak"), true, 0, 0, fileAccessRead);
        cPakImage image(pak, true, 100);
        // keepExisting is a public field set before ExtractTo; it decides whether a file already
        // present is left alone.
        image.keepExisting = c.keepExisting;
        image.ExtractTo(PathOf("dir"));
        EXPECT_FALSE(image.Path().empty());
        // Path is set even when an existing file is kept, and it names that existing file.
        EXPECT_EQ(ReadBytes(image.Path()), c.pictureWritten ? content.picture : users);
    }
    // Checked after the image is destroyed: a file that existed before stays either way, and only
    // a file the image created is removed.
    EXPECT_EQ(std::filesystem::exists(PathOf("dir/preview.jpg")), c.fileRemains);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageExtractTest,
                         ::testing::Values(ExistingFileCase{"kept", true, true, false, true},
                                           ExistingFileCase{"overwritten", true, false, true, true},
                                           ExistingFileCase{"created_and_removed", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryFileNameTest, OnlyPlainNamesAreSafe) {
    for (const char* name : {"movie.swf", "a", "My Movie (1).swf", "icon.d", "com10", "COMA", ".hidden", "a..b"}) {
        // Repeated dots inside a name, a leading dot, and lookalikes of device names such as
        // "com10" and "COMA" are allowed.
        EXPECT_TRUE(IsSafeEntryFileName(name)) << name;
    }
    for (const char* name : {"", ".", "..", "...", "a\\b", "a/b", "C:x", "\\x", "nul", "NUL.txt", "con.d", "Aux .swf",
                             "com1", "LPT9.jpg", "conin$", "CLOCK$", "x.", "x ", "a?b", "a*b", "a<b", "a\tb"}) {
        // Rejected: empty and dot-only names, separators, drive colons, wildcards, control
        // characters, a trailing dot or space, and reserved device names in any case, even with an
        // extension or with a space before it ("Aux .swf").
        EXPECT_FALSE(IsSafeEntryFileName(name)) << name;
    }
    EXPECT_FALSE(IsSafeEntryFileName(nullptr));
    // A 250-character folder plus the name is too long, and the answer is an empty path rather
    // than a shortened one.
    EXPECT_EQ(EntryFilePath(std::string(250, 'd'), "movie.swf"), "");
    // A folder that already ends in a backslash gets no second separator.
    EXPECT_EQ(EntryFilePath("C:\\Temp\\", "movie.swf"), "C:\\Temp\\movie.swf");
    // Without a trailing separator, pathSeparator is inserted between folder and name.
    EXPECT_EQ(EntryFilePath("C:\\Temp", "movie.swf"), std::string("C:\\Temp") + pathSeparator + "movie.swf");
}

TEST(RegistryReferenceTest, PlainTextsAndMalformedReferences) {
    char out[300];
    // Text that is not a reference is copied unchanged and counts as success.
    EXPECT_TRUE(ResolveRegistryReference("C:\\Program Files\\x.exe", "fallback", out, sizeof out));
    EXPECT_STREQ(out, "C:\\Program Files\\x.exe");
    EXPECT_FALSE(ResolveRegistryReference("<registry,Software\\Example\\Saver>", "fallback", out, sizeof out));
    // "<registry,key>" has no value name, so it fails and the fallback is copied to out.
    EXPECT_STREQ(out, "fallback");
    EXPECT_FALSE(ResolveRegistryReference("<REGISTRY,Software\\Example\\Saver,Target", "fb", out, sizeof out));
    // A reference missing its closing '>' is refused in the same way.
    EXPECT_STREQ(out, "fb");
    std::string longKey = "<registry," + std::string(256, 'k') + ",Target>";
    // A 256-character key is refused before any lookup, and out receives the fallback.
    EXPECT_FALSE(ResolveRegistryReference(longKey.c_str(), "fb", out, sizeof out));
    EXPECT_STREQ(out, "fb");
    // Never cut: a text that does not fit is refused with an empty result.
    std::string tooLong(300, 'x');
    EXPECT_FALSE(ResolveRegistryReference(tooLong.c_str(), "fb", out, sizeof out));
    // The 300 characters plus terminator need 301 bytes, one more than out holds, so out is
    // emptied instead of receiving the fallback.
    EXPECT_STREQ(out, "");
}

}  // namespace
