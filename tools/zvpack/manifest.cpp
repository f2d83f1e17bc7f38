/*
 * Reads the authoring manifest into a Manifest, checking every value and stopping at the first
 * problem with a ManifestError that names its JSON path, such as settings.links[1].rect. Each JSON
 * object is wrapped in an ObjectReader, which refuses unknown keys up front and gives typed reads
 * with defaults and ranges. The Read helpers build each part from these readers, passing down the
 * JSON path and the manifest's folder. Every input file is resolved against that folder and
 * checked for name, existence and size here, so a bad file stops the build before anything is
 * written. Checks that span several parts run once movies and companions are all read.
 */
#include "tools/zvpack/manifest.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "pak/entry_file_name.h"
#include "tools/zvpack/virtual_keys.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// One JSON object being read: refuses keys nobody asked for, so that a typo
// in a key name is an error rather than a silently ignored setting.
class ObjectReader {
public:
    // Holds value by reference, so the json must outlive the reader; the first unknown key met
    // stops the read with its own path, such as movies[0].trigerKey.
    ObjectReader(const json& value, std::string jsonPath, std::set<std::string> knownKeys)
        : value_(value), path_(std::move(jsonPath)) {
        if (!value_.is_object()) throw ManifestError(path_, "must be an object");
        for (const auto& item : value_.items()) {
            if (!knownKeys.count(item.key())) throw ManifestError(Child(item.key()), "unknown key");
        }
    }

    // The top level has an empty path, so its children are bare names: "" with title gives title,
    // settings with logo gives settings.logo.
    std::string Child(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    bool Has(const std::string& key) const { return value_.contains(key); }
    const json& At(const std::string& key) const { return value_.at(key); }

    // An absent optional text comes back empty, just like an empty one, so callers cannot tell
    // them apart. The limit is on std::string size, that is UTF-8 bytes: an é counts as 2.
    std::string Text(const std::string& key, size_t maxLength, bool required) const {
        if (!Has(key)) {
            if (required) throw ManifestError(Child(key), "is required");
            return std::string();
        }
        if (!At(key).is_string()) throw ManifestError(Child(key), "must be a text");
        std::string text = At(key).get<std::string>();
        if (required && text.empty()) throw ManifestError(Child(key), "must not be empty");
        if (text.size() > maxLength)
            throw ManifestError(Child(key), "is longer than " + std::to_string(maxLength) + " characters");
        return text;
    }

    // An absent key yields fallback unchecked against low and high; a present one must be a JSON
    // integer, so 5.0 is refused as well as "5".
    int64_t Integer(const std::string& key, int64_t fallback, int64_t low, int64_t high) const {
        if (!Has(key)) return fallback;
        if (!At(key).is_number_integer()) throw ManifestError(Child(key), "must be a whole number");
        int64_t number = At(key).get<int64_t>();
        if (number < low || number > high)
            throw ManifestError(Child(key), "must be from " + std::to_string(low) + " to " + std::to_string(high));
        return number;
    }

    // Absent means false; only JSON true or false is taken, not 0 or 1.
    bool Flag(const std::string& key) const {
        if (!Has(key)) return false;
        if (!At(key).is_boolean()) throw ManifestError(Child(key), "must be true or false");
        return At(key).get<bool>();
    }

private:
    const json& value_;
    std::string path_;
};

// Callers check Has first: At on a missing key throws json's own error, not a ManifestError.
const json& ArrayAt(const ObjectReader& object, const std::string& key) {
    const json& value = object.At(key);
    if (!value.is_array()) throw ManifestError(object.Child(key), "must be a list");
    return value;
}

// Indexed("movies", 2) gives movies[2].
std::string Indexed(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// An input file named relative to the manifest's folder: it must exist and
// hold data (an archive entry cannot be empty), and its name must be one the
// player will write.
InputFile ReadInputFile(const json& value, const std::string& jsonPath, const fs::path& baseFolder) {
    if (!value.is_string() || value.get<std::string>().empty())
        throw ManifestError(jsonPath, "must be a file name");
    InputFile input;
    input.jsonPath = jsonPath;
    // An absolute name replaces baseFolder under the / rules of std::filesystem.
    input.path = baseFolder / value.get<std::string>();
    // Only the last component becomes the entry's name: clips/intro.swf is stored as intro.swf.
    input.fileName = input.path.filename().string();
    if (!IsSafeEntryFileName(input.fileName.c_str()))
        throw ManifestError(jsonPath, "the file name cannot be used on Windows: " + input.fileName);
    std::error_code error;
    // The error_code forms never throw; a folder and a missing path both fail is_regular_file.
    if (!fs::is_regular_file(input.path, error)) throw ManifestError(jsonPath, "no such file: " + input.path.string());
    uintmax_t size = fs::file_size(input.path, error);
    // ReadInput repeats both size checks when the build reads the file.
    if (error || size == 0) throw ManifestError(jsonPath, "the file is empty: " + input.path.string());
    if (size > maxInputSize) throw ManifestError(jsonPath, "the file is larger than 2 GB: " + input.path.string());
    return input;
}

PictureType PictureTypeFromName(const std::string& fileName, const std::string& jsonPath) {
    std::string extension = fs::path(fileName).extension().string();
    // Folded to lower case, so Logo.JPG and logo.jpeg both count as Jpeg.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".bmp") return PictureType::Bmp;
    if (extension == ".jpg" || extension == ".jpeg") return PictureType::Jpeg;
    throw ManifestError(jsonPath, "cannot tell the picture type from the name " + fileName +
                                      "; give \"imageType\": \"bmp\" or \"jpeg\"");
}

// A picture is a file name, or {"file": name, "imageType": "bmp" | "jpeg"}.
PictureInput ReadPicture(const json& value, const std::string& jsonPath, const fs::path& baseFolder) {
    PictureInput picture;
    if (value.is_string()) {
        picture.file = ReadInputFile(value, jsonPath, baseFolder);
        picture.type = PictureTypeFromName(picture.file.fileName, jsonPath);
        return picture;
    }
    ObjectReader object(value, jsonPath, {"file", "imageType"});
    if (!object.Has("file")) throw ManifestError(object.Child("file"), "is required");
    picture.file = ReadInputFile(object.At("file"), object.Child("file"), baseFolder);
    // Without imageType the type comes from the extension, and an unknown extension is reported at
    // the picture's path, not at its file key.
    if (!object.Has("imageType")) {
        picture.type = PictureTypeFromName(picture.file.fileName, jsonPath);
        return picture;
    }
    // Compared exactly: "BMP" or "jpg" is refused.
    std::string type = object.Text("imageType", 8, true);
    if (type == "bmp") picture.type = PictureType::Bmp;
    else if (type == "jpeg") picture.type = PictureType::Jpeg;
    else throw ManifestError(object.Child("imageType"), "must be \"bmp\" or \"jpeg\"");
    return picture;
}

MovieFrameInput ReadMovieFrame(const json& value, const std::string& jsonPath) {
    ObjectReader object(value, jsonPath, {"fromMovie", "frame"});
    MovieFrameInput input;
    // fromMovie may go up to maxMovies here; ReadManifest checks it against the real movie count
    // later.
    input.movie = static_cast<size_t>(object.Integer("fromMovie", 1, 1, maxMovies));
    input.frame = static_cast<int>(object.Integer("frame", 1, 1, 16000));
    return input;
}

uint32_t ReadKeyCode(const json& value, const std::string& jsonPath) {
    // Number 0 is refused, and ReadMovie uses keyCode 0 to mean no trigger key.
    if (value.is_number_integer()) {
        int64_t code = value.get<int64_t>();
        if (code < 1 || code > 254) throw ManifestError(jsonPath, "a key number must be from 1 to 254");
        return static_cast<uint32_t>(code);
    }
    if (value.is_string()) {
        if (auto code = VirtualKeyFromName(value.get<std::string>())) return *code;
        throw ManifestError(jsonPath, "unknown key name \"" + value.get<std::string>() + "\"");
    }
    throw ManifestError(jsonPath, "must be a key name such as \"F12\" or a key number");
}

KeyAction ReadKeyAction(const ObjectReader& object) {
    std::string action = object.Text("keyAction", 16, false);
    // An absent keyAction reads as empty text and so as None.
    if (action.empty() || action == "none") return KeyAction::None;
    if (action == "interactive") return KeyAction::Interactive;
    if (action == "launch") return KeyAction::Launch;
    throw ManifestError(object.Child("keyAction"), "must be \"none\", \"interactive\" or \"launch\"");
}

MovieInput ReadMovie(const json& value, const std::string& jsonPath, const fs::path& baseFolder) {
    ObjectReader object(value, jsonPath, {"file", "triggerKey", "keyAction", "launch", "endCheckInterval"});
    if (!object.Has("file")) throw ManifestError(object.Child("file"), "is required");
    MovieInput movie;
    movie.file = ReadInputFile(object.At("file"), object.Child("file"), baseFolder);
    movie.keyAction = ReadKeyAction(object);
    if (object.Has("triggerKey")) movie.keyCode = ReadKeyCode(object.At("triggerKey"), object.Child("triggerKey"));
    // A trigger key given with action none is kept, but an action without a key is an error.
    if (movie.keyAction != KeyAction::None && movie.keyCode == 0)
        throw ManifestError(object.Child("triggerKey"), "is required when keyAction is not \"none\"");
    // launch is required exactly when keyAction is launch, and refused on the next line otherwise.
    movie.launch = object.Text("launch", maxTargetText, movie.keyAction == KeyAction::Launch);
    if (!movie.launch.empty() && movie.keyAction != KeyAction::Launch)
        throw ManifestError(object.Child("launch"), "only goes with \"keyAction\": \"launch\"");
    movie.endCheckInterval = static_cast<uint32_t>(object.Integer("endCheckInterval", 0, 0, 3600000));
    return movie;
}

LinkInput ReadLink(const json& value, const std::string& jsonPath) {
    ObjectReader object(value, jsonPath, {"address", "text", "rect"});
    LinkInput link;
    link.address = object.Text("address", maxTargetText, true);
    link.text = object.Text("text", maxCaptionText, false);
    if (!object.Has("rect")) throw ManifestError(object.Child("rect"), "is required");
    const json& rect = object.At("rect");
    // Four JSON integers, e.g. [10, 20, 110, 60]; the range check below runs only after this shape
    // check passes, so get<int64_t> never meets a non-number.
    if (!rect.is_array() || rect.size() != 4 ||
        !std::all_of(rect.begin(), rect.end(), [](const json& v) { return v.is_number_integer(); }))
        throw ManifestError(object.Child("rect"), "must be [left, top, right, bottom] in logo pixels");
    for (const json& v : rect) {
        if (v.get<int64_t>() < 0 || v.get<int64_t>() > 32767)
            throw ManifestError(object.Child("rect"), "coordinates must be from 0 to 32767");
    }
    // Each value is within 0..32767 by now, so narrowing to int32_t keeps it.
    link.left = rect[0].get<int32_t>();
    link.top = rect[1].get<int32_t>();
    link.right = rect[2].get<int32_t>();
    link.bottom = rect[3].get<int32_t>();
    // Empty boxes are refused: left 10 and right 10 give zero width.
    if (link.right <= link.left || link.bottom <= link.top)
        throw ManifestError(object.Child("rect"), "right and bottom must lie beyond left and top");
    return link;
}

SettingsInput ReadSettings(const json& value, const std::string& jsonPath, const fs::path& baseFolder) {
    ObjectReader object(value, jsonPath, {"caption", "logo", "links", "soundMode", "showDetail", "showFullScreen"});
    SettingsInput settings;
    settings.caption = object.Text("caption", maxCaptionText, false);
    if (object.Has("logo")) settings.logo = ReadPicture(object.At("logo"), object.Child("logo"), baseFolder);
    if (object.Has("links")) {
        const json& links = ArrayAt(object, "links");
        // More than maxLinks (10) is refused before any link is read.
        if (links.size() > maxLinks)
            throw ManifestError(object.Child("links"), "at most " + std::to_string(maxLinks) + " links fit");
        for (size_t i = 0; i < links.size(); ++i)
            settings.links.push_back(ReadLink(links[i], Indexed(object.Child("links"), i)));
    }
    settings.soundMode = static_cast<uint8_t>(object.Integer("soundMode", 1, 0, 3));
    settings.showDetail = object.Flag("showDetail");
    settings.showFullScreen = object.Flag("showFullScreen");
    return settings;
}

// Movies and companion files land in one work folder: two of the same name
// (Windows ignores letter case) would overwrite each other there.
void CheckDistinctNames(const Manifest& manifest) {
    // Preview and logo pictures are not part of this set, so only movies and companions are
    // compared.
    std::set<std::string> names;
    auto check = [&names](const InputFile& file) {
        std::string folded = file.fileName;
        for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // insert reports false on a repeat: Intro.swf then intro.SWF both fold to intro.swf, and
        // the error points at the second. Movies are checked first, so a companion clashing with a
        // movie is the one reported.
        if (!names.insert(folded).second)
            throw ManifestError(file.jsonPath, "another movie or companion file is also named " + file.fileName);
    };
    for (const MovieInput& movie : manifest.movies) check(movie.file);
    for (const InputFile& companion : manifest.companions) check(companion);
}

json ParseJson(const fs::path& manifestPath) {
    std::ifstream in(manifestPath);
    // An empty JSON path makes the message just the problem text.
    if (!in) throw ManifestError("", "cannot read " + manifestPath.string());
    try {
        return json::parse(in);
    } catch (const json::parse_error& error) {
        throw ManifestError("", "not valid JSON: " + std::string(error.what()));
    }
}

}  // namespace

Manifest ReadManifest(const fs::path& manifestPath) {
    json document = ParseJson(manifestPath);
    // For a bare name like saver.json the parent is empty, and inputs are then taken relative to
    // the current folder.
    fs::path baseFolder = manifestPath.parent_path();
    ObjectReader object(document, "",
                        {"title", "publisher", "minFlashVersion", "preview", "movies", "companions", "settings"});
    Manifest manifest;
    manifest.title = object.Text("title", maxNameText, true);
    manifest.publisher = object.Text("publisher", maxNameText, true);
    if (manifest.title.size() + manifest.publisher.size() + 10 > maxKeyPath)
        throw ManifestError("title", "title and publisher together are too long for the settings key");
    for (const std::string& key : {std::string("title"), std::string("publisher")}) {
        const std::string& text = key == "title" ? manifest.title : manifest.publisher;
        // A backslash in either would add a level to that key path.
        if (text.find('\\') != std::string::npos) throw ManifestError(key, "must not hold a backslash");
    }
    // minFlashVersion defaults to 5 and must be 1 to 255.
    manifest.minFlashVersion = static_cast<int32_t>(object.Integer("minFlashVersion", 5, 1, 255));
    if (object.Has("preview")) {
        const json& preview = object.At("preview");
        // Any object holding fromMovie is read as a movie frame, so {"file": ..., "fromMovie": 1}
        // fails on file as an unknown key; everything else is read as a picture.
        if (preview.is_object() && preview.contains("fromMovie"))
            manifest.previewFromMovie = ReadMovieFrame(preview, "preview");
        else
            manifest.preview = ReadPicture(preview, "preview", baseFolder);
    }

    if (!object.Has("movies")) throw ManifestError("movies", "is required");
    const json& movies = ArrayAt(object, "movies");
    if (movies.empty()) throw ManifestError("movies", "must name at least one movie");
    if (movies.size() > maxMovies)
        throw ManifestError("movies", "at most " + std::to_string(maxMovies) + " movies fit");
    for (size_t i = 0; i < movies.size(); ++i)
        manifest.movies.push_back(ReadMovie(movies[i], Indexed("movies", i), baseFolder));
    // Too many to play is only a warning: 35 movies still build, with a note that the player plays
    // only the first 30.
    if (manifest.movies.size() > maxMoviesPlayed)
        manifest.warnings.push_back("movies: " + std::to_string(manifest.movies.size()) +
                                    " movies given; the player plays only the first " +
                                    std::to_string(maxMoviesPlayed));

    if (object.Has("companions")) {
        const json& companions = ArrayAt(object, "companions");
        if (companions.size() > maxCompanions)
            throw ManifestError("companions", "at most " + std::to_string(maxCompanions) + " companion files fit");
        for (size_t i = 0; i < companions.size(); ++i)
            manifest.companions.push_back(ReadInputFile(companions[i], Indexed("companions", i), baseFolder));
    }
    // Here fromMovie meets the real count: with 3 movies, fromMovie 4 is refused though it passed
    // the 1..100 check.
    if (manifest.previewFromMovie && manifest.previewFromMovie->movie > manifest.movies.size())
        throw ManifestError("preview.fromMovie", "names no movie: there are " + std::to_string(manifest.movies.size()));
    // Runs after both lists are read, so a name clash is found only once every file has passed its
    // own checks.
    CheckDistinctNames(manifest);
    // Settings come last, so a settings problem surfaces only when everything above is sound.
    if (object.Has("settings")) manifest.settings = ReadSettings(object.At("settings"), "settings", baseFolder);
    return manifest;
}
