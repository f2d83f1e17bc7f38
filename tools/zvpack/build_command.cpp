// zvpack build: manifest in, finished saver out. The archive is written to
// a temporary file beside the output and renamed into place only when
// complete, so a failed build never leaves a half-written saver nor harms an
// existing one.
#include <cstdio>
#include <filesystem>
#include <random>

#include "pak/pak_append.h"
#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"
#include "support/file.h"
#include "support/file_ops.h"
#include "support/path.h"
#include "tools/zvpack/commands.h"
#include "tools/zvpack/input_data.h"
#include "tools/zvpack/manifest.h"
#include "tools/zvpack/movie_preview.h"
#include "tools/zvpack/progress.h"

namespace fs = std::filesystem;

namespace {

// Ids the records and data entries take; the player looks movies up as 1..n
// and companion files from 101 on.
constexpr int32_t firstCompanionId = 101;
constexpr int32_t previewImageId = 100;
constexpr int32_t logoImageId = 101;

std::string DefaultPlayer() {
    char folder[maxPath];
    SplitPath(ExecutablePath().c_str(), folder, nullptr);
    char player[maxPath];
    JoinPath(player, folder, "ZelvioSaver.scr");
    return player;
}

// A temporary name beside `target` that no other build picks at the same time.
std::string TemporaryBeside(const std::string& target, const char* what, uint32_t nonce) {
    return target + "." + what + "-" + std::to_string(nonce) + ".tmp";
}

// Image record and picture data share their id.
int32_t StorePictureRecord(cPakFile& archive, const PictureInput& picture, int32_t id) {
    cPakImage image(archive, false, id);
    image.SetFileName(picture.file.fileName.c_str());
    image.SetImageType(static_cast<uint8_t>(picture.type));
    image.SetDataId(id);
    image.Store();
    return image.Id();
}

void StoreMovieRecord(cPakFile& archive, const MovieInput& movie, int32_t id) {
    cPakMovie record(archive, false, id);
    record.SetFileName(movie.file.fileName.c_str());
    record.SetData(pakTagMovieData, id);
    record.SetKeyAction(static_cast<uint8_t>(movie.keyAction));
    record.SetKeyCode(movie.keyCode);
    if (!movie.launch.empty()) record.SetLaunchTarget(movie.launch.c_str());
    record.SetEndCheckInterval(movie.endCheckInterval);
    record.Store();
}

void StoreCompanionRecord(cPakFile& archive, const InputFile& companion, int32_t number) {
    cPakMovie record(archive, false, firstCompanionId + number - 1);
    record.SetFileName(companion.fileName.c_str());
    record.SetData(pakTagFileData, number);
    record.Store();
}

void StoreSettingsRecord(cPakFile& archive, const SettingsInput& settings) {
    cPakSettingsZVO record(archive, false);
    // The dialog's own caption when the author gives none.
    record.SetCaption(settings.caption.empty() ? "Settings" : settings.caption.c_str());
    for (size_t slot = 0; slot < settings.links.size(); ++slot) {
        const LinkInput& link = settings.links[slot];
        record.SetLink(static_cast<uint32_t>(slot), link.address.c_str(), link.text.c_str(),
                       PakLinkRect{link.left, link.top, link.right, link.bottom});
    }
    if (settings.logo) record.SetLogoImageId(StorePictureRecord(archive, *settings.logo, logoImageId));
    record.SetSoundMode(settings.soundMode);
    record.SetShowDetail(settings.showDetail ? 1 : 0);
    record.SetShowFullScreen(settings.showFullScreen ? 1 : 0);
    record.Store();
}

// The records first, in an archive of their own: a new record is stored
// with its defaults and again once filled in, and the close reclaims the
// replaced copies while the archive is still small.
void WriteRecords(const std::string& path, const Manifest& manifest, const BuildOptions& options, uint32_t seed) {
    cPakFile_Saver archive(path, false, options.scrambleScheme, options.compressScheme,
                           fileAccessRead | fileAccessWrite, seed);
    cPakSaverInfo& info = archive.SaverInfo();
    info.SetTitle(manifest.title.c_str());
    info.SetPublisher(manifest.publisher.c_str());
    info.SetMinFlashVersion(manifest.minFlashVersion);
    if (manifest.preview) {
        info.SetPreviewImageId(StorePictureRecord(archive, *manifest.preview, previewImageId));
        // Only the name: the author's folders are nobody else's business.
        info.SetPreviewSourcePath(manifest.preview->file.fileName.c_str());
    }
    info.Store();
    for (size_t i = 0; i < manifest.movies.size(); ++i)
        StoreMovieRecord(archive, manifest.movies[i], static_cast<int32_t>(i + 1));
    for (size_t i = 0; i < manifest.companions.size(); ++i)
        StoreCompanionRecord(archive, manifest.companions[i], static_cast<int32_t>(i + 1));
    if (manifest.settings) StoreSettingsRecord(archive, *manifest.settings);
}

// One data entry of the archive and the file it holds.
struct DataEntry {
    PakTag tag;
    int32_t id;
    const InputFile* input;
};

// The data entries in the order they are stored.
std::vector<DataEntry> DataEntries(const Manifest& manifest) {
    std::vector<DataEntry> entries;
    if (manifest.preview) entries.push_back({pakTagImageData, previewImageId, &manifest.preview->file});
    for (size_t i = 0; i < manifest.movies.size(); ++i)
        entries.push_back({pakTagMovieData, static_cast<int32_t>(i + 1), &manifest.movies[i].file});
    for (size_t i = 0; i < manifest.companions.size(); ++i)
        entries.push_back({pakTagFileData, static_cast<int32_t>(i + 1), &manifest.companions[i]});
    if (manifest.settings && manifest.settings->logo)
        entries.push_back({pakTagImageData, logoImageId, &manifest.settings->logo->file});
    return entries;
}

// Then the data entries, each stored once, so nothing needs reclaiming; each
// is stored as soon as it is compressed, while the next ones compress.
void WriteData(const std::string& path, const std::vector<DataEntry>& entries, cInputEncoder& encoder,
               cProgress& progress) {
    cPakFile archive(path, true, 0, 0, fileAccessRead | fileAccessWrite);
    for (size_t i = 0; i < entries.size(); ++i) {
        PakCompressedEntry entry = encoder.Take(i);
        uint32_t size = entry.fullSize;
        archive.PutCompressed(entries[i].tag, entries[i].id, std::move(entry));
        progress.Advance(size);
    }
}

std::vector<const InputFile*> InputsOf(const std::vector<DataEntry>& entries) {
    std::vector<const InputFile*> inputs;
    for (const DataEntry& entry : entries) inputs.push_back(entry.input);
    return inputs;
}

// The player refuses a compressed entry that decodes to more than
// pakMaxCompressedSize, so a compressing build refuses such an input before
// anything is written.
void CheckCompressedSizes(const std::vector<DataEntry>& entries, uint8_t compressScheme) {
    if (compressScheme != pakCompressZlib) return;
    for (const DataEntry& entry : entries) {
        std::error_code error;
        uintmax_t size = fs::file_size(entry.input->path, error);
        if (!error && size > pakMaxCompressedSize)
            throw ManifestError(entry.input->jsonPath,
                                "the file is larger than 512 MiB, the most the player reads compressed "
                                "(--compress 0 stores it plain): " + entry.input->path.string());
    }
}

// The preview drawn from a movie is written beside the output as a BMP and
// stored like a picture the author gave.
void DrawPreviewFromMovie(Manifest& manifest, const std::string& picturePath) {
    const MovieInput& movie = manifest.movies[manifest.previewFromMovie->movie - 1];
    std::vector<uint8_t> bmp;
    try {
        bmp = MovieFrameBmp(movie.file.path, manifest.previewFromMovie->frame);
    } catch (const std::exception& error) {
        throw ManifestError("preview.fromMovie", std::string("the movie cannot be drawn: ") + error.what());
    }
    cFile file;
    file.Create(picturePath, fileAttributeNormal, fileShareRead);
    file.Write(bmp.data(), static_cast<uint32_t>(bmp.size()));
    file.Close();
    manifest.preview = PictureInput{{picturePath, "preview.bmp", "preview"}, PictureType::Bmp};
}

uint32_t ChooseSeed(const BuildOptions& options) {
    if (options.seed) return *options.seed;
    return std::random_device()();
}

}  // namespace

int BuildCommand(const BuildOptions& options) {
    Manifest manifest = ReadManifest(options.manifest);
    for (const std::string& warning : manifest.warnings) std::fprintf(stderr, "zvpack: warning: %s\n", warning.c_str());

    std::string player = options.player.empty() ? DefaultPlayer() : options.player;
    bool standAlone = player == "none";
    if (!standAlone && !fs::is_regular_file(player))
        throw std::runtime_error("no player at " + player + " (give --player PATH, or --player none)");

    uint32_t nonce = std::random_device()();
    std::string archivePath = TemporaryBeside(options.output, "archive", nonce);
    std::string saverPath = TemporaryBeside(options.output, "saver", nonce);
    std::string previewPath = TemporaryBeside(options.output, "preview", nonce);
    try {
        if (manifest.previewFromMovie) DrawPreviewFromMovie(manifest, previewPath);
        std::vector<DataEntry> entries = DataEntries(manifest);
        CheckCompressedSizes(entries, options.compressScheme);
        std::vector<const InputFile*> inputs = InputsOf(entries);
        cProgress progress(TotalInputBytes(inputs));
        cInputEncoder encoder(inputs, options.compressScheme);
        WriteRecords(archivePath, manifest, options, ChooseSeed(options));
        WriteData(archivePath, entries, encoder, progress);
        std::string finished = archivePath;
        if (!standAlone) {
            AppendPak(player, archivePath, saverPath);
            RemoveFile(archivePath);
            finished = saverPath;
        }
        if (!MoveFileReplacing(finished, options.output))
            throw std::runtime_error(options.output + ": cannot be written");
    } catch (...) {
        RemoveFile(archivePath);
        RemoveFile(saverPath);
        RemoveFile(previewPath);
        throw;
    }
    RemoveFile(previewPath);
    return 0;
}
