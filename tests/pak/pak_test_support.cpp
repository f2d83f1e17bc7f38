/*
 * Shared test helpers: whole-file reads and writes, a deterministic byte generator, little-endian
 * word access, a scratch folder per test, and a writer for a sample archive holding every record
 * type. ScratchTest::SetUp must run before PathOf or Listing are used, because it sets folder_;
 * TearDown deletes the folder along with every archive the test left in it. WriteSampleArchive
 * links its records by id: the preview image's id goes into both the saver information and the
 * settings, and each data Put returns the id that its record then points to.
 */
#include "pak_test_support.h"

#include <fstream>
#include <iterator>

#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, so both iterators meet at once and an
    // empty vector comes back.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    // trunc replaces an existing file completely, so shorter content leaves no old tail behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes MovieLikeBytes(size_t size, uint32_t seed) {
    Bytes bytes(size);
    uint32_t state = seed;
    for (size_t i = 0; i < size; ++i) {
        // A linear congruential step; unsigned arithmetic wraps modulo 2^32, so a seed gives the
        // same bytes on every platform.
        state = state * 1664525u + 1013904223u;
        // Mostly a small alphabet with runs, as in real movie files.
        bytes[i] = (state >> 28) < 2 ? uint8_t(state >> 24 & 0x0F) : uint8_t(i / 64);
    }
    return bytes;
}

uint32_t GetU32(const Bytes& bytes, size_t offset) {
    // Little-endian: bytes[offset] is the lowest byte. at() throws std::out_of_range when fewer
    // than four bytes follow offset.
    return uint32_t(bytes.at(offset)) | uint32_t(bytes.at(offset + 1)) << 8 | uint32_t(bytes.at(offset + 2)) << 16 |
           uint32_t(bytes.at(offset + 3)) << 24;
}

void SetU32(Bytes& bytes, size_t offset, uint32_t value) {
    // Writes bytes in the same order GetU32 reads them, so SetU32 followed by GetU32 returns the
    // value.
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = uint8_t(value >> (8 * i));
}

void ScratchTest::SetUp() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zv_pak_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name) {
        // Names of parameterized tests, such as "Cases/PakReuseTest", contain '/', which would
        // otherwise create nested folders.
        if (c == '/') c = '_';
    }
    folder_ = std::filesystem::temp_directory_path() / name;
    // Clearing leftovers from an earlier run gives each test an empty folder, which the Listing
    // comparisons depend on.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
}

void ScratchTest::TearDown() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> ScratchTest::Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator order is unspecified; sorting lets the result be compared with a fixed
    // vector.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteSampleArchive(const std::string& path, uint8_t scramble, uint8_t compress, uint32_t seed,
                        const SampleContent& content) {
    // The seed makes the scrambled bytes reproducible, which the reference-file comparison
    // requires.
    cPakFile_Saver pak(path, false, scramble, compress, readWrite, seed);

    cPakImage preview(pak, false, 100);
    preview.SetFileName("preview.jpg");
    preview.SetImageType(2);
    // The picture is stored first, so the id Put returns can be put into the image record before
    // Store writes it.
    preview.SetDataId(pak.Put(pakTagImageData, PakNoId, uint32_t(content.picture.size()), content.picture.data()));
    preview.Store();

    cPakSaverInfo& info = pak.SaverInfo();
    info.SetTitle("Ocean Deep");
    info.SetPublisher("Zelvio Works");
    info.SetPreviewSourcePath("C:\\Art\\preview.jpg");
    info.SetPreviewImageId(preview.Id());
    info.SetMinFlashVersion(6);
    info.Store();

    cPakMovie movie(pak, false, 1);
    movie.SetFileName("ocean.swf");
    movie.SetData(pakTagMovieData,
                  pak.Put(pakTagMovieData, PakNoId, uint32_t(content.movie.size()), content.movie.data()));
    movie.SetKeyAction(keyActionLaunch);
    movie.SetKeyCode(0x70);
    movie.SetLaunchTarget("C:\\Program Files\\Ocean\\ocean.exe");
    movie.SetEndCheckInterval(250);
    movie.Store();

    cPakMovie companion(pak, false, 101);
    companion.SetFileName("fish.xml");
    companion.SetData(pakTagFileData, pak.Put(pakTagFileData, PakNoId, uint32_t(content.companion.size()),
                                              content.companion.data()));
    companion.Store();

    cPakSettingsZVO settings(pak, false);
    settings.SetCaption("Ocean Deep Settings");
    settings.SetLink(0, "http://example.com/", "", PakLinkRect{0, 0, 320, 240});
    // Link 1 spans 99..203 by 266..287, which is 104 by 21, the size read back in the round-trip
    // test; link 0 has empty text.
    settings.SetLink(1, "http://example.com/player", "Get the player", PakLinkRect{99, 266, 203, 287});
    settings.SetLogoImageId(preview.Id());
    settings.SetSoundMode(2);
    settings.SetShowDetail(1);
    settings.Store();
}
