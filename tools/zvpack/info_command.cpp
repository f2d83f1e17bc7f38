// zvpack info: the saver's records and every live entry's size and SHA-256, as JSON.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"
#include "tools/zvpack/archive_view.h"
#include "tools/zvpack/commands.h"
#include "tools/zvpack/sha256.h"

// Keys stay in the order written, so the saver reads top-down.
using json = nlohmann::ordered_json;

namespace {

// Turns a missing text into JSON null rather than dropping the key, so every record prints the
// same keys whether or not a field is set.
json TextOrNull(const char* text) { return text ? json(text) : json(nullptr); }

json SaverInfoJson(cPakFile& archive) {
    cPakSaverInfo info(archive, true);
    return {{"title", TextOrNull(info.Title())},
            {"publisher", TextOrNull(info.Publisher())},
            {"minFlashVersion", info.MinFlashVersion()},
            {"previewImageId", info.PreviewImageId()},
            {"previewSourcePath", TextOrNull(info.PreviewSourcePath())}};
}

// Companion files are movie records too, so this serves both of the lists that InfoCommand fills.
json MovieJson(cPakFile& archive, int32_t id) {
    cPakMovie movie(archive, true, id);
    return {{"id", id},
            {"fileName", TextOrNull(movie.FileName())},
            {"dataTag", TagText(movie.DataTag())},
            {"dataId", movie.DataId()},
            {"keyAction", movie.KeyAction()},
            {"keyCode", movie.KeyCode()},
            {"launchTarget", TextOrNull(movie.LaunchTarget())},
            {"endCheckInterval", movie.EndCheckInterval()}};
}

json ImageJson(cPakFile& archive, int32_t id) {
    cPakImage image(archive, true, id);
    return {{"id", id},
            {"fileName", TextOrNull(image.FileName())},
            {"imageType", image.ImageType()},
            {"dataId", image.DataId()}};
}

json SettingsJson(cPakFile& archive) {
    cPakSettingsZVO settings(archive, true);
    json links = json::array();
    for (uint32_t slot = 0; slot < cPakSettingsZVO::linkCount; ++slot) {
        const char* address = settings.Address(slot);
        // Slots whose address is null or empty are skipped, and the slot number is printed so gaps
        // stay visible: links in slots 0 and 3 print as two entries, marked slot 0 and slot 3.
        if (!address || !*address) continue;
        PakLinkRect rect = settings.LinkRect(slot);
        links.push_back({{"slot", slot},
                         {"address", address},
                         {"text", TextOrNull(settings.LinkText(slot))},
                         {"rect", {rect.left, rect.top, rect.right, rect.bottom}}});
    }
    return {{"caption", TextOrNull(settings.Caption())},
            {"logoImageId", settings.LogoImageId()},
            {"soundMode", settings.SoundMode()},
            {"showDetail", settings.ShowDetail() != 0},
            {"showFullScreen", settings.ShowFullScreen() != 0},
            {"links", links}};
}

// One item of the entries list: the size and the SHA-256 hex of the bytes cEntryBytes yields for
// this tag and id.
json EntryJson(cPakFile& archive, const PakSlot& slot) {
    cEntryBytes entry(archive, slot.tag, slot.id);
    return {{"tag", TagText(slot.tag)},
            {"id", slot.id},
            {"size", entry.Size()},
            {"sha256", Sha256Hex(entry.Data(), entry.Size())}};
}

}  // namespace

int InfoCommand(const std::string& path) {
    cArchiveView view(path);
    cPakFile& archive = view.archive;
    json info = SaverInfoJson(archive);
    json movies = json::array(), companions = json::array(), images = json::array(), entries = json::array();
    // Ids from 101 on are companion files (see maxMovies in manifest.h); lower ids are movies.
    for (int32_t id : view.LiveIds(pakTagMovie)) (id >= 101 ? companions : movies).push_back(MovieJson(archive, id));
    for (int32_t id : view.LiveIds(pakTagImage)) images.push_back(ImageJson(archive, id));
    info["movies"] = movies;
    info["companions"] = companions;
    info["images"] = images;
    // The settings record sits at id 0 and may be missing; its key then holds null rather than
    // being left out.
    info["settings"] = archive.Exists(pakTagSettings, 0) ? SettingsJson(archive) : json(nullptr);
    // Deleted slots are left out here, though list shows them.
    for (const PakSlot& slot : archive.Slots()) {
        if (slot.IsLive()) entries.push_back(EntryJson(archive, slot));
    }
    info["entries"] = entries;
    // dump(2) indents by two spaces. The only return is 0, so a failure can only leave by an
    // exception, which main reports.
    std::printf("%s\n", info.dump(2).c_str());
    return 0;
}
