/*
 * Gives each zvpack test a fresh folder under the system temporary directory. The folder holds two
 * movies, a companion text, a preview and a logo, plus a manifest naming them all that tests edit
 * before writing it out. TearDown deletes the folder again.
 */
#include "zvpack_fixture.h"

#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace {

// Bytes that compress: a movie-like repetition with some variation.
std::string MovieBytes(char seed, size_t size) {
    // The bytes grow by whole chunks until they reach at least `size`, so they can run up to one
    // chunk past it: one.swf ends up no smaller than 5000 bytes and two.swf no smaller than 7000.
    std::string bytes = "FWS\x06";
    while (bytes.size() < size) bytes += std::string("frame ") + seed + std::to_string(bytes.size() % 97);
    return bytes;
}

}  // namespace

void ZvpackFixture::SetUp() {
    std::random_device random;
    // The random number in the name keeps test runs from sharing a folder.
    folder = fs::temp_directory_path() / ("zvpack-test-" + std::to_string(random()));
    fs::create_directories(folder);
    WriteFile("one.swf", MovieBytes('a', 5000));
    WriteFile("two.swf", MovieBytes('b', 7000));
    WriteFile("words.txt", "companion text\n");
    // The length is passed so that all 28 bytes are kept; ManifestTest expects this file to read
    // as a JPEG picture and logo.bmp as a BMP.
    WriteFile("preview.jpg", std::string("\xFF\xD8\xFF\xE0 not really decoded here", 28));
    WriteFile("logo.bmp", "BM" + std::string(100, 'x'));
    manifest = {
        {"title", "Test Saver"},
        {"publisher", "Test Publisher"},
        {"minFlashVersion", 7},
        {"preview", "preview.jpg"},
        {"movies",
         {{{"file", "one.swf"}},
          {{"file", "two.swf"}, {"triggerKey", "F12"}, {"keyAction", "launch"}, {"launch", "notepad.exe"},
           {"endCheckInterval", 250}}}},
        {"companions", {"words.txt"}},
        {"settings",
         {{"caption", "Test Settings"},
          {"logo", "logo.bmp"},
          {"links", {{{"address", "https://example.org/"}, {"text", "Site"}, {"rect", {1, 2, 30, 40}}}}},
          {"soundMode", 2},
          {"showDetail", true}}},
    };
}

void ZvpackFixture::TearDown() {
    std::error_code ignored;
    // The error_code form does not throw, so a folder that cannot be removed fails no test.
    fs::remove_all(folder, ignored);
}

fs::path ZvpackFixture::WriteFile(const std::string& name, const std::string& bytes) {
    fs::path path = folder / name;
    // The stream is a temporary, so it is closed by the end of this statement and the bytes are in
    // the file when the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The file is always manifest.json, so each call replaces the one before.
fs::path ZvpackFixture::WriteManifest(const nlohmann::json& value) { return WriteFile("manifest.json", value.dump(2)); }

std::string ZvpackFixture::ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty text.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
