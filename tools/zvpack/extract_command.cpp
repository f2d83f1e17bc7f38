// zvpack extract: writes every movie, companion file and picture of an
// archive into a folder, under the names its records give, with the same
// name checks as the player: nothing is ever written outside that folder.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "pak/entry_file_name.h"
#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "support/file_ops.h"
#include "tools/zvpack/archive_view.h"
#include "tools/zvpack/commands.h"

namespace {

// Writes one data entry as folder/name; false (with a message) when refused.
bool WriteEntry(cPakFile& archive, PakTag tag, int32_t id, const char* name, const std::string& folder) {
    std::string path = EntryFilePath(folder, name);
    if (path.empty()) {
        std::fprintf(stderr, "zvpack: %s: refused the unsafe file name \"%s\"\n", archive.FileName().c_str(),
                     name ? name : "");
        return false;
    }
    cEntryBytes entry(archive, tag, id);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path + ": cannot be written");
    out.write(reinterpret_cast<const char*>(entry.Data()), entry.Size());
    out.close();
    if (!out) {
        // A cut-off file would pass for the entry.
        RemoveFile(path);
        throw std::runtime_error(path + ": cannot be written");
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int ExtractCommand(const std::string& path, const std::string& folder) {
    cArchiveView view(path);
    cPakFile& archive = view.archive;
    std::filesystem::create_directories(folder);
    bool sound = true;
    for (int32_t id : view.LiveIds(pakTagMovie)) {
        cPakMovie movie(archive, true, id);
        if (movie.DataId() != -1)
            sound &= WriteEntry(archive, movie.DataTag(), movie.DataId(), movie.FileName(), folder);
    }
    for (int32_t id : view.LiveIds(pakTagImage)) {
        cPakImage image(archive, true, id);
        if (image.DataId() != -1)
            sound &= WriteEntry(archive, pakTagImageData, image.DataId(), image.FileName(), folder);
    }
    return sound ? 0 : 1;
}
