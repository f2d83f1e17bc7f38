// Opens an archive made of the input bytes, decodes every entry and loads
// every record the way the player does, writing files into a private folder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"

namespace {

template <typename Action>
void Try(Action action) {
    try {
        action();
    } catch (const std::exception&) {
    }
}

void UseArchive(const std::string& path, const std::string& folder) {
    cPakFile pak(path, true, 0, 2, fileAccessRead);
    for (const PakSlot& slot : pak.Slots()) {
        Try([&] { pak.Release(slot.tag, slot.id, pak.Get(slot.tag, slot.id)); });
        if (!slot.IsLive()) continue;
        if (slot.tag == pakTagMovie) Try([&] { cPakMovie(pak, true, slot.id).ExtractTo(folder); });
        if (slot.tag == pakTagImage) {
            Try([&] {
                cPakImage image(pak, true, slot.id);
                image.keepExisting = false;
                image.ExtractTo(folder);
            });
        }
    }
    Try([&] { cPakSaverInfo(pak, true); });
    Try([&] { cPakSettingsZVO(pak, true); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = std::filesystem::temp_directory_path().string() + "/zv_pak_fuzz_" +
                                      std::to_string(getpid());
    static const std::string path = folder + ".scr";
    std::filesystem::create_directories(folder);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    Try([&] { UseArchive(path, folder); });
    return 0;
}
