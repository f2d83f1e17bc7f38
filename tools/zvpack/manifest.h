// The authoring manifest: a JSON description of one saver, read and checked
// before anything is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A manifest problem, with the JSON path it concerns (for example movies[2].file).
class ManifestError : public std::runtime_error {
public:
    ManifestError(const std::string& jsonPath, const std::string& problem)
        : std::runtime_error(jsonPath.empty() ? problem : jsonPath + ": " + problem) {}
};

enum class KeyAction : uint8_t { None = 0, Interactive = 1, Launch = 2 };

// Picture type codes as the image records store them.
enum class PictureType : uint8_t { ByExtension = 0, Bmp = 1, Jpeg = 2 };

// An archive's offsets are 32-bit and signed: no input may be larger.
constexpr uintmax_t maxInputSize = 0x7FFFFFFF;

struct InputFile {
    std::filesystem::path path;  // as found on disk
    std::string fileName;        // the name the player writes it under
    std::string jsonPath;        // where the manifest names it, for messages
};

struct PictureInput {
    InputFile file;
    PictureType type = PictureType::ByExtension;
};

// A preview drawn from the saver's own movie: movies[movie - 1] at `frame`.
struct MovieFrameInput {
    size_t movie = 1;
    int frame = 1;
};

struct MovieInput {
    InputFile file;
    uint32_t keyCode = 0;
    KeyAction keyAction = KeyAction::None;
    std::string launch;
    uint32_t endCheckInterval = 0;
};

struct LinkInput {
    std::string address;
    std::string text;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct SettingsInput {
    std::string caption;
    std::optional<PictureInput> logo;
    std::vector<LinkInput> links;
    uint8_t soundMode = 1;
    bool showDetail = false;
    bool showFullScreen = false;
};

struct Manifest {
    std::string title;
    std::string publisher;
    int32_t minFlashVersion = 5;
    std::optional<PictureInput> preview;
    std::optional<MovieFrameInput> previewFromMovie;
    std::vector<MovieInput> movies;
    std::vector<InputFile> companions;
    std::optional<SettingsInput> settings;
    std::vector<std::string> warnings;  // sound but worth telling the author
};

// Limits the player's records and buffers impose.
constexpr size_t maxNameText = 63;       // title, publisher
constexpr size_t maxKeyPath = 255;       // "Software\publisher\title"
constexpr size_t maxTargetText = 299;    // launch targets and link addresses
constexpr size_t maxCaptionText = 255;
constexpr size_t maxMoviesPlayed = 30;
constexpr size_t maxMovies = 100;      // movie records take ids 1..100, companions 101 on
constexpr size_t maxCompanions = 100;
constexpr size_t maxLinks = 10;

// Reads and checks a manifest; every input file must exist and be non-empty.
// Throws ManifestError naming the JSON path of the first problem.
Manifest ReadManifest(const std::filesystem::path& manifestPath);
