// zvpack verify: checks that an archive is laid out as the writer leaves it,
// that every live entry decodes, and that the records the player reads are
// whole. Prints every problem found; exit 1 when there was any.
#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "pak/entry_file_name.h"
#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"
#include "tools/zvpack/archive_view.h"
#include "tools/zvpack/commands.h"
#include "tools/zvpack/raw_index.h"

namespace {

// Companion movie records are looked for from this id upward and stop at the first id that is
// missing.
constexpr int32_t firstCompanionId = 101;

// Collects messages in the order they are found; no check stops the others.
class cProblems {
public:
    void Add(const std::string& problem) { problems_.push_back(problem); }
    // Runs one check; whatever it throws is a problem of `what`.
    template <typename Check>
    void Try(const std::string& what, Check check) {
        // Only std::exception is caught; anything else thrown leaves VerifyCommand.
        try {
            check();
        } catch (const std::exception& error) {
            Add(what + ": " + error.what());
        }
    }
    const std::vector<std::string>& List() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

std::string EntryName(PakTag tag, int32_t id) { return "entry " + TagText(tag) + " " + std::to_string(id); }

void CheckLayout(const RawIndex& raw, cProblems& problems) {
    if (raw.tag != pakIndex::tagValue) problems.Add("index: its tag is not \"paki\"");
    if (raw.reserved != 0) problems.Add("index: its reserved word is not 0");
    // The block is sized for its full capacity and not for count; the used part is bounded by
    // count through unusedSlotsZero.
    if (raw.indexSize != pakIndex::SizeFor(raw.capacity)) problems.Add("index: indexSize is not 16 + 23 x capacity");
    if (!raw.unusedSlotsZero) problems.Add("index: slots beyond count are not zero");
    // The index must follow the last byte of entry data with no gap.
    if (raw.indexOffset != raw.endOfData)
        problems.Add("index: it does not start where the entry data ends (" + std::to_string(raw.indexOffset) +
                     " instead of " + std::to_string(raw.endOfData) + ")");
    // The sum is taken in 64 bits so the 32-bit fields cannot wrap; the header must be the file's
    // last bytes.
    if (raw.fileSize != uint64_t(raw.archiveStart) + raw.indexOffset + raw.indexSize + pakHeader::size)
        problems.Add("header: it is not the last 154 bytes after the index");
}

void CheckSlots(const std::vector<PakSlot>& slots, cProblems& problems) {
    std::map<std::pair<PakTag, int32_t>, int> live;
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    for (const PakSlot& slot : slots) {
        std::string name = EntryName(slot.tag, slot.id);
        // Counting each (tag, id) and reporting at exactly 2 names a duplicated live key once,
        // even with three live copies; dead slots are not counted.
        if (slot.IsLive() && ++live[{slot.tag, slot.id}] == 2) problems.Add(name + ": more than one live slot");
        if (slot.compressScheme != pakCompressZlib && slot.storedSize != slot.fullSize)
            problems.Add(name + ": stored size differs from full size without compression");
        if (slot.compressScheme == pakCompressZlib && slot.storedSize == 0)
            problems.Add(name + ": compressed entry with stored size 0");
        // Every slot's range is kept, dead ones too, in 64 bits so that offset + storedSize does
        // not wrap.
        ranges.emplace_back(slot.offset, uint64_t(slot.offset) + slot.storedSize);
    }
    // After sorting by start, an overlap is a start before the previous end: (0,100) then (80,120)
    // reports offset 80. Only the first is reported.
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].first < ranges[i - 1].second) {
            problems.Add("entries overlap at offset " + std::to_string(ranges[i].first));
            break;
        }
    }
}

void CheckEntriesDecode(cPakFile& archive, cProblems& problems) {
    for (const PakSlot& slot : archive.Slots()) {
        // Building cEntryBytes is the whole check: any exception from reading or decoding becomes
        // a problem named after the entry, and the bytes are dropped.
        if (slot.IsLive()) problems.Try(EntryName(slot.tag, slot.id), [&] { cEntryBytes entry(archive, slot.tag, slot.id); });
    }
}

void CheckFileName(const char* name, const std::string& what, cProblems& problems) {
    // A null name is shown as an empty string.
    if (!IsSafeEntryFileName(name)) problems.Add(what + ": unsafe file name \"" + std::string(name ? name : "") + "\"");
}

void CheckMovieRecord(cPakFile& archive, int32_t id, cProblems& problems) {
    std::string what = "movie record " + std::to_string(id);
    // The lambda adds its own problems; a throw from reading the record is reported under `what`.
    problems.Try(what, [&] {
        cPakMovie movie(archive, true, id);
        CheckFileName(movie.FileName(), what, problems);
        // A DataId of -1 refers to no entry; any other id must exist under DataTag.
        if (movie.DataId() != -1 && !archive.Exists(movie.DataTag(), movie.DataId()))
            problems.Add(what + ": its data " + EntryName(movie.DataTag(), movie.DataId()) + " is missing");
    });
}

void CheckImageRecord(cPakFile& archive, int32_t id, const std::string& what, cProblems& problems) {
    // A negative id means there is no image record to check.
    if (id < 0) return;
    problems.Try(what, [&] {
        cPakImage image(archive, true, id);
        CheckFileName(image.FileName(), what, problems);
        if (image.DataId() != -1 && !archive.Exists(pakTagImageData, image.DataId()))
            problems.Add(what + ": its picture " + EntryName(pakTagImageData, image.DataId()) + " is missing");
    });
}

void CheckRecords(cPakFile& archive, cProblems& problems) {
    problems.Try("saver information", [&] {
        cPakSaverInfo info(archive, true);
        if (!info.Title() || !info.Publisher()) problems.Add("saver information: title or publisher missing");
        CheckImageRecord(archive, info.PreviewImageId(), "preview picture", problems);
    });
    // One movie record is expected per movie data entry, numbered 1 to Count.
    uint32_t movies = archive.Count(pakTagMovieData);
    if (movies == 0) problems.Add("the archive holds no movie");
    for (uint32_t id = 1; id <= movies; ++id) CheckMovieRecord(archive, static_cast<int32_t>(id), problems);
    // Companion records must be consecutive; a gap ends the search without a problem.
    for (int32_t id = firstCompanionId; archive.Exists(pakTagMovie, id); ++id) CheckMovieRecord(archive, id, problems);
    // Settings are checked only when present; their absence is no problem.
    if (archive.Exists(pakTagSettings, 0)) {
        problems.Try("settings layout", [&] {
            cPakSettingsZVO settings(archive, true);
            CheckImageRecord(archive, settings.LogoImageId(), "logo", problems);
        });
    }
}

}  // namespace

// Prints one line per problem, prefixed with the path, or a single "sound" line; returns 1 or 0 to
// match.
int VerifyCommand(const std::string& path) {
    cArchiveView view(path);
    cProblems problems;
    // ReadRawIndex runs outside Try, so a failure to reread the file leaves this function instead
    // of being listed.
    CheckLayout(ReadRawIndex(view.archive), problems);
    CheckSlots(view.archive.Slots(), problems);
    CheckEntriesDecode(view.archive, problems);
    CheckRecords(view.archive, problems);
    for (const std::string& problem : problems.List()) std::printf("%s: %s\n", path.c_str(), problem.c_str());
    if (problems.List().empty()) std::printf("%s: sound\n", path.c_str());
    return problems.List().empty() ? 0 : 1;
}
