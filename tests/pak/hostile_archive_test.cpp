// Damaged and hostile archives: each is refused with its clear error, and
// nothing is written, neither beside the archive nor into it.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"
#include "pak_test_support.h"

namespace {

// Damage to the container's structure is reported with this text followed by a space and the
// archive path.
const char* const corrupt = "The file is missing or corrupt.";

// An archive's bytes with its index decoded, for mutating fields in place.
struct ArchiveBytes {
    Bytes bytes;

    // The fixed header is the last 154 bytes. Offsets counted from its start: 16 recipe (16
    // bytes), 64 index offset, 68 index size, 140 archive start, 148 index scrambling scheme.
    size_t Header() const { return bytes.size() - 154; }
    uint32_t HeaderU32(size_t field) const { return GetU32(bytes, Header() + field); }
    void SetHeaderU32(size_t field, uint32_t value) { SetU32(bytes, Header() + field, value); }
    PakRecipe Recipe() const {
        PakRecipe recipe;
        std::copy_n(bytes.begin() + Header() + 16, 16, recipe.begin());
        return recipe;
    }
    // The index offset is relative to the archive start, like the entry offsets.
    size_t IndexAt() const { return HeaderU32(140) + HeaderU32(64); }

    // Runs `edit` on the unscrambled index and scrambles it back.
    void EditIndex(const std::function<void(Bytes&)>& edit) {
        // The index is unscrambled with the header's scheme and recipe, edited, then scrambled
        // back, so only the edited bytes differ in the file.
        uint8_t scheme = bytes[Header() + 148];
        Bytes index(bytes.begin() + IndexAt(), bytes.begin() + IndexAt() + HeaderU32(68));
        Unscramble(Recipe(), index.data(), uint32_t(index.size()), scheme);
        edit(index);
        Scramble(Recipe(), index.data(), uint32_t(index.size()), scheme);
        std::copy(index.begin(), index.end(), bytes.begin() + IndexAt());
    }

    // The offset of the live slot (tag, id) inside the index.
    static size_t SlotOf(const Bytes& index, PakTag tag, int32_t id) {
        // The count is at index offset 12. Slots are 23 bytes from offset 16 and hold tag (0), id
        // (4), entry offset (8), stored size (12), full size (16), compression (20), scrambling
        // (21) and a byte at 22 that is 0 for live slots; slot 2 starts at 62.
        uint32_t count = GetU32(index, 12);
        for (uint32_t i = 0; i < count; ++i) {
            size_t at = 16 + 23 * i;
            if (GetU32(index, at) == tag && int32_t(GetU32(index, at + 4)) == id && index[at + 22] == 0) return at;
        }
        // A logic_error marks a broken sample, as distinct from the runtime_error that a refusal
        // raises.
        throw std::logic_error("no such slot in the sample");
    }

    void EditSlot(PakTag tag, int32_t id, const std::function<void(Bytes&, size_t)>& edit) {
        EditIndex([&](Bytes& index) { edit(index, SlotOf(index, tag, id)); });
    }

    // Runs `edit` on the unscrambled stored bytes of an entry.
    void EditStored(PakTag tag, int32_t id, const std::function<void(Bytes&)>& edit) {
        size_t offset = 0, size = 0;
        EditIndex([&](Bytes& index) {
            size_t at = SlotOf(index, tag, id);
            offset = HeaderU32(140) + GetU32(index, at + 8);
            size = GetU32(index, at + 12);
        });
        Bytes stored(bytes.begin() + offset, bytes.begin() + offset + size);
        // Entry data is unscrambled and scrambled back with scheme 1, not with the slot's own
        // scrambling byte.
        Unscramble(Recipe(), stored.data(), uint32_t(size), 1);
        edit(stored);
        Scramble(Recipe(), stored.data(), uint32_t(size), 1);
        std::copy(stored.begin(), stored.end(), bytes.begin() + offset);
    }
};

struct HostileCase {
    const char* name;
    std::function<void(ArchiveBytes&)> mutate;  // on the bytes of the sample
    std::function<void(cPakFile&)> rewrite;     // or through the writer
    const char* message;
    bool withFileName;  // the damaged-archive message names the file
};

void SetSlotU32(ArchiveBytes& a, PakTag tag, int32_t id, size_t field, uint32_t value) {
    a.EditSlot(tag, id, [&](Bytes& index, size_t at) { SetU32(index, at + field, value); });
}

void SetSlotU8(ArchiveBytes& a, PakTag tag, int32_t id, size_t field, uint8_t value) {
    a.EditSlot(tag, id, [&](Bytes& index, size_t at) { index[at + field] = value; });
}

// Rewrites a record through the writer, so the index stays consistent and only the file name is
// hostile.
void RenameMovieFile(cPakFile& pak, const char* name) {
    cPakMovie movie(pak, true, 1);
    movie.SetFileName(name);
    movie.Store();
}

void RenamePreviewFile(cPakFile& pak, const char* name) {
    cPakImage image(pak, true, 100);
    image.SetFileName(name);
    image.Store();
}

// Each case breaks one thing. Structural damage gives the corrupt text with the path, while a bad
// code or broken stream in one entry gives the decoder's own text without it. Raising a full size
// by one leaves the stream short, which counts as corruption; lowering it by one leaves too little
// room. Overwriting the first tag byte of a slot hides the record, so the lookup reports Pak not
// found.
const HostileCase hostileCases[] = {
    {"truncated_header", [](ArchiveBytes& a) { a.bytes.resize(153); }, nullptr, corrupt, true},
    {"truncated_tail", [](ArchiveBytes& a) { a.bytes.resize(a.bytes.size() - 1); }, nullptr, corrupt, true},
    {"wrong_magic", [](ArchiveBytes& a) { a.bytes.back() = 'x'; }, nullptr, corrupt, true},
    {"index_past_the_end", [](ArchiveBytes& a) { a.SetHeaderU32(64, 0x7FFFFF00); }, nullptr, corrupt, true},
    {"archive_start_past_the_end", [](ArchiveBytes& a) { a.SetHeaderU32(140, 0xFFFFFFF0); }, nullptr, corrupt,
     true},
    {"index_size_not_whole_slots", [](ArchiveBytes& a) { a.SetHeaderU32(68, a.HeaderU32(68) - 1); }, nullptr,
     corrupt, true},
    {"count_above_capacity", [](ArchiveBytes& a) { a.EditIndex([](Bytes& i) { SetU32(i, 12, 201); }); }, nullptr,
     corrupt, true},
    {"capacity_not_index_size", [](ArchiveBytes& a) { a.EditIndex([](Bytes& i) { SetU32(i, 8, 100000); }); },
     nullptr, corrupt, true},
    {"entry_offset_outside_data", [](ArchiveBytes& a) { SetSlotU32(a, pakTagMovieData, 1, 8, 0x7FFF0000); },
     nullptr, corrupt, true},
    {"entry_size_outside_data", [](ArchiveBytes& a) { SetSlotU32(a, pakTagMovieData, 1, 12, 0xFFFFFFF0); },
     nullptr, corrupt, true},
    {"huge_full_size", [](ArchiveBytes& a) { SetSlotU32(a, pakTagMovieData, 1, 16, 0xFFFFFFFF); }, nullptr,
     corrupt, true},
    {"stored_entry_full_size_differs", [](ArchiveBytes& a) { SetSlotU32(a, pakTagText, 1, 16, 1u << 30); },
     nullptr, corrupt, true},
    {"unknown_compression_on_one_slot", [](ArchiveBytes& a) { SetSlotU8(a, pakTagMovieData, 1, 20, 7); }, nullptr,
     "Unknown compression scheme.", false},
    {"unknown_scrambling_on_one_slot", [](ArchiveBytes& a) { SetSlotU8(a, pakTagMovieData, 1, 21, 2); }, nullptr,
     "Uknown encryption scheme.", false},
    {"unknown_index_scrambling", [](ArchiveBytes& a) { a.bytes[a.Header() + 148] = 9; }, nullptr,
     "Uknown encryption scheme.", false},
    {"corrupt_zlib_header", [](ArchiveBytes& a) { a.EditStored(pakTagMovieData, 1, [](Bytes& s) { s[0] = 0x4F; }); },
     nullptr, "Compressed data is corrupted.", false},
    {"stream_shorter_than_full_size",
     [](ArchiveBytes& a) {
         a.EditSlot(pakTagMovieData, 1, [](Bytes& i, size_t at) { SetU32(i, at + 16, GetU32(i, at + 16) + 1); });
     },
     nullptr, "Compressed data is corrupted.", false},
    {"stream_longer_than_full_size",
     [](ArchiveBytes& a) {
         a.EditSlot(pakTagMovieData, 1, [](Bytes& i, size_t at) { SetU32(i, at + 16, GetU32(i, at + 16) - 1); });
     },
     nullptr, "Buffer size too small for decompression.", false},
    {"missing_saver_record", [](ArchiveBytes& a) { SetSlotU8(a, pakTagSaverInfo, 0, 0, 's'); }, nullptr,
     "Pak not found.", false},
    {"saver_record_too_short",
     [](ArchiveBytes& a) {
         // The saver record's stored and full sizes are both cut to 20 and its compression set to
         // 0, so it reads as an uncompressed but too-short record.
         a.EditSlot(pakTagSaverInfo, 0, [](Bytes& i, size_t at) {
             SetU32(i, at + 12, 20);
             SetU32(i, at + 16, 20);
             i[at + 20] = 0;
         });
     },
     nullptr, corrupt, true},
    {"missing_text_entry", [](ArchiveBytes& a) { SetSlotU8(a, pakTagText, 1, 0, 'p'); }, nullptr, "Pak not found.",
     false},
    {"file_name_climbs_up", nullptr, [](cPakFile& p) { RenameMovieFile(p, "..\\escaped.swf"); }, corrupt, true},
    {"file_name_climbs_up_slash", nullptr, [](cPakFile& p) { RenameMovieFile(p, "../escaped.swf"); }, corrupt, true},
    {"file_name_dot_dot", nullptr, [](cPakFile& p) { RenamePreviewFile(p, ".."); }, corrupt, true},
    {"file_name_absolute_drive", nullptr, [](cPakFile& p) { RenameMovieFile(p, "C:\\escaped.swf"); }, corrupt, true},
    {"file_name_absolute_root", nullptr, [](cPakFile& p) { RenamePreviewFile(p, "/tmp/escaped.jpg"); }, corrupt,
     true},
    {"file_name_device", nullptr, [](cPakFile& p) { RenameMovieFile(p, "CON.swf"); }, corrupt, true},
    {"file_name_device_lower_case", nullptr, [](cPakFile& p) { RenamePreviewFile(p, "lpt1"); }, corrupt, true},
    {"file_name_empty", nullptr, [](cPakFile& p) { RenameMovieFile(p, ""); }, corrupt, true},
    {"file_name_wildcard", nullptr, [](cPakFile& p) { RenamePreviewFile(p, "*.jpg"); }, corrupt, true},
    {"launch_target_too_long", nullptr,
     [](cPakFile& p) {
         // A 300-character launch target must be refused by the reader as corrupt.
         cPakMovie movie(p, true, 1);
         movie.SetLaunchTarget(std::string(300, 'x').c_str());
         movie.Store();
     },
     corrupt, true},
};

class HostileArchiveTest : public ScratchTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    // Everything the player does with an archive: open it with its saver
    // record, load every record and write every file.
    void UseAsPlayer(const std::string& path, const std::string& outFolder) {
        cPakFile_Saver pak(path, true, 0, 2, fileAccessRead);
        cPakSettingsZVO settings(pak, true);
        cPakImage preview(pak, true, pak.SaverInfo().PreviewImageId());
        preview.keepExisting = false;
        preview.ExtractTo(outFolder);
        // Movie ids 1 and 101 are extracted into outFolder; id 1 is the one that the slot cases
        // damage.
        for (int32_t id : {1, 101}) {
            cPakMovie movie(pak, true, id);
            movie.ExtractTo(outFolder);
        }
    }
};

TEST_P(HostileArchiveTest, IsRefusedWithItsMessageAndWritesNothing) {
    const HostileCase& c = GetParam();
    std::string path = PathOf("hostile.scr");
    // A rewrite through the writer runs before any byte mutation; each case uses exactly one of
    // the two.
    WriteSampleArchive(path, 1, 2, 77);
    if (c.rewrite) {
        cPakFile pak(path, true, 0, 0, readWrite);
        c.rewrite(pak);
    }
    if (c.mutate) {
        // The whole file is read, edited in memory and written back.
        ArchiveBytes archive{ReadBytes(path)};
        c.mutate(archive);
        WriteBytes(path, archive.bytes);
    }
    // The output folder is made before the snapshot, so it is part of the listing compared later.
    std::filesystem::create_directory(PathOf("out"));
    Bytes before = ReadBytes(path);
    std::vector<std::string> listing = Listing();

    std::string expected = c.withFileName ? std::string(c.message) + " " + path : c.message;
    try {
        UseAsPlayer(path, PathOf("out"));
        ADD_FAILURE() << "the archive was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), expected);
    }
    // After the refusal, the folder listing, the empty output folder and the archive bytes must
    // all match their state before opening.
    EXPECT_EQ(Listing(), listing);
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("out")));
    EXPECT_EQ(ReadBytes(path), before);
}

// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Cases, HostileArchiveTest, ::testing::ValuesIn(hostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The sample itself passes, so every refusal above comes from its damage.
TEST_F(HostileArchiveTest, UndamagedSampleIsAccepted) {
    // Same sample arguments as the damaged cases.
    std::string path = PathOf("sample.scr");
    WriteSampleArchive(path, 1, 2, 77);
    std::filesystem::create_directory(PathOf("out"));
    UseAsPlayer(path, PathOf("out"));
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("out")));  // the records removed their files
}

}  // namespace
