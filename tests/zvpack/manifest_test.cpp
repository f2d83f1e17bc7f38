/*
 * Checks ReadManifest against manifests written from the fixture's JSON. It covers every setting
 * read back, the defaults for keys left out, the warning past 30 movies, and, for each kind of
 * mistake, a ManifestError whose message starts with the JSON path of the value at fault. Each bad
 * case spoils a fresh copy of the fixture manifest, so no case sees another's change. Files a case
 * refers to are written into the fixture folder first, because the reader checks that named files
 * exist and are not empty.
 */
#include <functional>

#include "tools/zvpack/manifest.h"
#include "zvpack_fixture.h"

using nlohmann::json;

class ManifestTest : public ZvpackFixture {};

// The fixture gives no imageType, so the Jpeg and Bmp types here are worked out by the reader;
// showFullScreen is never set and reads false.
TEST_F(ManifestTest, ReadsEverySetting) {
    Manifest read = ReadManifest(WriteManifest(manifest));
    EXPECT_EQ(read.title, "Test Saver");
    EXPECT_EQ(read.publisher, "Test Publisher");
    EXPECT_EQ(read.minFlashVersion, 7);
    ASSERT_TRUE(read.preview);
    EXPECT_EQ(read.preview->type, PictureType::Jpeg);
    ASSERT_EQ(read.movies.size(), 2u);
    EXPECT_EQ(read.movies[0].file.fileName, "one.swf");
    EXPECT_EQ(read.movies[0].keyAction, KeyAction::None);
    EXPECT_EQ(read.movies[1].keyCode, 0x7Bu);  // VK_F12
    EXPECT_EQ(read.movies[1].keyAction, KeyAction::Launch);
    EXPECT_EQ(read.movies[1].launch, "notepad.exe");
    EXPECT_EQ(read.movies[1].endCheckInterval, 250u);
    ASSERT_EQ(read.companions.size(), 1u);
    ASSERT_TRUE(read.settings);
    EXPECT_EQ(read.settings->logo->type, PictureType::Bmp);
    ASSERT_EQ(read.settings->links.size(), 1u);
    EXPECT_EQ(read.settings->links[0].right, 30);
    EXPECT_EQ(read.settings->soundMode, 2);
    EXPECT_TRUE(read.settings->showDetail);
    EXPECT_FALSE(read.settings->showFullScreen);
    EXPECT_TRUE(read.warnings.empty());
}

TEST_F(ManifestTest, DefaultsForWhatIsLeftOut) {
    // Only title, publisher and one movie are given: minFlashVersion falls back to 5, and the
    // preview, settings and companions stay empty.
    Manifest read = ReadManifest(WriteManifest({{"title", "T"}, {"publisher", "P"}, {"movies", {{{"file", "one.swf"}}}}}));
    EXPECT_EQ(read.minFlashVersion, 5);
    EXPECT_FALSE(read.preview);
    EXPECT_FALSE(read.settings);
    EXPECT_TRUE(read.companions.empty());
}

TEST_F(ManifestTest, MoreThanThirtyMoviesIsAWarning) {
    json many = json::array();
    // There are 31 movies, each with its own existing file, because a missing file would be an
    // error rather than a warning.
    for (int i = 0; i < 31; ++i) {
        WriteFile("m" + std::to_string(i) + ".swf", "FWS movie");
        many.push_back({{"file", "m" + std::to_string(i) + ".swf"}});
    }
    manifest["movies"] = many;
    Manifest read = ReadManifest(WriteManifest(manifest));
    // Reading still succeeds, with exactly one warning that contains "only the first 30".
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_NE(read.warnings[0].find("only the first 30"), std::string::npos);
}

// Holds one mistake to put into a copy of the fixture manifest; `spoil` also receives the fixture,
// so a case can first write the file it refers to.
struct BadManifest {
    const char* name;
    std::function<void(ZvpackFixture&, json&)> spoil;
    const char* expected;  // the start of the message: JSON path and problem
};


TEST_F(ManifestTest, EveryProblemNamesItsJsonPath) {
    const BadManifest cases[] = {
        {"unknown top-level key", [](ZvpackFixture&, json& m) { m["titel"] = "x"; }, "titel: unknown key"},
        {"title missing", [](ZvpackFixture&, json& m) { m.erase("title"); }, "title: is required"},
        {"title empty", [](ZvpackFixture&, json& m) { m["title"] = ""; }, "title: must not be empty"},
        {"title too long", [](ZvpackFixture&, json& m) { m["title"] = std::string(64, 't'); },
         "title: is longer than 63"},
        {"publisher not a text", [](ZvpackFixture&, json& m) { m["publisher"] = 3; }, "publisher: must be a text"},
        {"flash version out of range", [](ZvpackFixture&, json& m) { m["minFlashVersion"] = 0; },
         "minFlashVersion: must be from 1"},
        {"no movies", [](ZvpackFixture&, json& m) { m["movies"] = json::array(); }, "movies: must name at least"},
        // Movie records 101 and up would be taken for companion records.
        {"too many movies", [](ZvpackFixture&, json& m) {
             // 101 movies is one more than the limit of 100.
             m["movies"] = json::array();
             for (int i = 0; i < 101; ++i) m["movies"].push_back({{"file", "one.swf"}});
         }, "movies: at most 100 movies fit"},
        {"movie file missing", [](ZvpackFixture&, json& m) { m["movies"][1]["file"] = "gone.swf"; },
         "movies[1].file: no such file"},
        {"movie file empty", [](ZvpackFixture& f, json& m) {
             // The file exists with zero bytes, so it is refused for being empty and not for being
             // absent.
             f.WriteFile("empty.swf", "");
             m["movies"][0]["file"] = "empty.swf";
         }, "movies[0].file: the file is empty"},
        // Refused by its name alone: Windows cannot even hold such a file.
        {"device name", [](ZvpackFixture&, json& m) { m["movies"][0]["file"] = "con.swf"; },
         "movies[0].file: the file name cannot be used on Windows"},
        {"unknown movie key", [](ZvpackFixture&, json& m) { m["movies"][0]["loop"] = true; },
         "movies[0].loop: unknown key"},
        {"unknown key name", [](ZvpackFixture&, json& m) { m["movies"][1]["triggerKey"] = "F99"; },
         "movies[1].triggerKey: unknown key name"},
        {"launch without target", [](ZvpackFixture&, json& m) { m["movies"][1].erase("launch"); },
         "movies[1].launch: is required"},
        {"key action without key", [](ZvpackFixture&, json& m) { m["movies"][1].erase("triggerKey"); },
         "movies[1].triggerKey: is required"},
        {"unknown key action", [](ZvpackFixture&, json& m) { m["movies"][1]["keyAction"] = "open"; },
         "movies[1].keyAction: must be"},
        {"same name twice", [](ZvpackFixture& f, json& m) {
             // The name differs from one.swf only in letter case, so the two clash; after
             // words.txt, this companion is at index 1.
             f.WriteFile("ONE.SWF", "FWS other");
             m["companions"].push_back("ONE.SWF");
         }, "companions[1]: another movie or companion file is also named ONE.SWF"},
        {"picture type unknown", [](ZvpackFixture& f, json& m) {
             // The file exists, so the error can only be about its type.
             f.WriteFile("preview.png", "png");
             m["preview"] = "preview.png";
         }, "preview: cannot tell the picture type"},
        {"bad image type", [](ZvpackFixture&, json& m) { m["preview"] = {{"file", "preview.jpg"}, {"imageType", "png"}}; },
         "preview.imageType: must be"},
        {"link rect", [](ZvpackFixture&, json& m) { m["settings"]["links"][0]["rect"] = {5, 5, 1, 1}; },
         "settings.links[0].rect: right and bottom"},
        {"sound mode", [](ZvpackFixture&, json& m) { m["settings"]["soundMode"] = 4; },
         "settings.soundMode: must be from 0 to 3"},
        {"flag not boolean", [](ZvpackFixture&, json& m) { m["settings"]["showDetail"] = 1; },
         "settings.showDetail: must be true or false"},
        {"too many links", [](ZvpackFixture&, json& m) {
             // Ten copies of the one link make 11 links, one more than the limit of 10.
             for (int i = 0; i < 10; ++i) m["settings"]["links"].push_back(m["settings"]["links"][0]);
         }, "settings.links: at most 10"},
    };
    for (const BadManifest& bad : cases) {
        // Each case gets a fresh copy, so the mistakes do not add up.
        json spoiled = manifest;
        bad.spoil(*this, spoiled);
        try {
            ReadManifest(WriteManifest(spoiled));
            ADD_FAILURE() << bad.name << ": accepted";
        } catch (const ManifestError& error) {
            // rfind at 0 matches only at position 0, so the JSON path and problem must open the
            // message.
            EXPECT_EQ(std::string(error.what()).rfind(bad.expected, 0), 0u) << bad.name << ": " << error.what();
        }
    }
}

TEST_F(ManifestTest, NotJsonAtAll) {
    // Both a manifest cut off partway through an object and one that does not exist must raise
    // ManifestError.
    WriteFile("manifest.json", "{ \"title\": ");
    EXPECT_THROW(ReadManifest(folder / "manifest.json"), ManifestError);
    EXPECT_THROW(ReadManifest(folder / "missing.json"), ManifestError);
}
