// Movie records ("MOV\0", 37 bytes): which data entry holds a movie (or a
// companion file the movies load), under which file name it is written, and
// what the movie's trigger key does. Ids 1 to n are the movies, 101 and up
// the companion files.
//
//    0  ref  fileName, a plain name without folder
//    8  4    dataTag: "FLPR" for movies, "FILE" for companion files
//   12  i32  dataId; -1: no data, nothing is written
//   16  u8   keyAction: 1 interactive mode, 2 open the launch target
//   17  u32  keyCode, Windows virtual-key code of the trigger key
//   21  ref  launchTarget: program, document or web address; may be a
//            registry reference
//   29  u32  endCheckInterval in ms (0: 500)
//   33  u32  reserved
#pragma once

#include <string>

#include "pak/pak_record.h"

enum MovieKeyAction : uint8_t {
    keyActionNone = 0,
    keyActionInteractive = 1,
    keyActionLaunch = 2,
};

class cPakMovie : public cPakRecord {
public:
    static constexpr uint32_t recordSize = 37;
    static constexpr uint32_t resolvedTargetSize = 300;

    // load: read record `id` and resolve its launch target; a target that
    // cannot be resolved (or is missing) turns the key action off. Otherwise
    // store a new record under `id` (PakNoId: the next free one).
    cPakMovie(cPakFile& archive, bool load, int32_t id);
    // Removes the file that ExtractTo wrote.
    ~cPakMovie() override;

    // Writes the data entry as `folder` joined with the file name. A name
    // that is not a plain file name is refused as a damaged archive; a
    // failure removes the half-written file. dataId -1: does nothing.
    void ExtractTo(const std::string& folder);

    const char* FileName() const { return Text(fileName).Text(); }
    PakTag DataTag() const { return U32(dataTagOffset); }
    int32_t DataId() const { return I32(dataIdOffset); }
    uint8_t KeyAction() const { return U8(keyActionOffset); }
    uint32_t KeyCode() const { return U32(keyCodeOffset); }
    const char* LaunchTarget() const { return Text(launchTarget).Text(); }
    uint32_t EndCheckInterval() const { return U32(endCheckIntervalOffset); }

    void SetFileName(const char* text) { SetText(fileName, text); }
    void SetData(PakTag tag, int32_t id);
    void SetKeyAction(uint8_t action) { Fields().SetU8(keyActionOffset, action); }
    void SetKeyCode(uint32_t code) { Fields().SetU32(keyCodeOffset, code); }
    void SetLaunchTarget(const char* text) { SetText(launchTarget, text); }
    void SetEndCheckInterval(uint32_t ms) { Fields().SetU32(endCheckIntervalOffset, ms); }

    // Full path of the written file; empty until ExtractTo.
    const std::string& Path() const { return path_; }
    bool Written() const { return written_; }
    // The launch target after registry resolution; empty with no key action.
    const char* ResolvedTarget() const { return resolvedTarget_; }

private:
    enum TextIndex : size_t { fileName, launchTarget };
    static constexpr uint32_t dataTagOffset = 8;
    static constexpr uint32_t dataIdOffset = 12;
    static constexpr uint32_t keyActionOffset = 16;
    static constexpr uint32_t keyCodeOffset = 17;
    static constexpr uint32_t endCheckIntervalOffset = 29;

    void ResolveLaunchTarget();

    std::string path_;
    bool written_ = false;
    char resolvedTarget_[resolvedTargetSize] = {};
};
