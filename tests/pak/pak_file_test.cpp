// The container: creating, storing, looking up, reading, growing and
// compacting archives.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "pak/guard.h"
#include "pak/pak_append.h"
#include "pak_test_support.h"

namespace {

// Every entry these tests store uses this tag; ids are counted per tag, so its entries never
// affect the ids of pakTagText.
const PakTag tagTest = MakePakTag('T', 'E', 'S', 'T');

// Adds nothing to ScratchTest, so each test gets its own empty folder and every archive path comes
// from PathOf.
class PakFileTest : public ScratchTest {};

TEST_F(PakFileTest, NewArchiveIsEmptyIndexAndHeader) {
    std::string path = PathOf("new.pak");
    { cPakFile pak(path, false, 1, 2, readWrite, 42); }
    // The file is read only after the inner scope has closed the writer, so the bytes are what a
    // finished archive holds.
    Bytes bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 170u);
    Bytes header(bytes.begin() + 16, bytes.end());
    EXPECT_EQ(GetU32(header, 64), 0u);    // indexOffset
    EXPECT_EQ(GetU32(header, 68), 16u);   // indexSize
    EXPECT_EQ(GetU32(header, 140), 0u);   // archiveStart
    // The scramble and compress arguments 1 and 2 given at construction come back as header bytes
    // 148 and 149.
    EXPECT_EQ(header[148], 1);
    EXPECT_EQ(header[149], 2);
    EXPECT_EQ(std::string(header.end() - 4, header.end()), "pakh");

    // The index, unscrambled, is "paki" and three zero words.
    cPakFile pak(path, true, 0, 0, fileAccessRead);
    Bytes index(bytes.begin(), bytes.begin() + 16);
    // The reopened archive is given no seed, yet its Recipe must undo the writer's scrambling of
    // the 16 index bytes at the start of the file.
    Unscramble(pak.Recipe(), index.data(), 16, 1);
    EXPECT_EQ(std::string(index.begin(), index.begin() + 4), "paki");
    EXPECT_EQ(Bytes(index.begin() + 4, index.end()), Bytes(12, 0));
}

// Index capacity grows in steps of 200 slots, and the index size in the header grows with it.
TEST_F(PakFileTest, IndexGrowsByTwoHundredSlots) {
    std::string path = PathOf("grow.pak");
    cPakFile pak(path, false, 0, 0, readWrite);
    // The first Put allocates 200 slots at once, even for a single entry.
    pak.Put(tagTest, PakNoId, 0, "first");
    EXPECT_EQ(pak.Capacity(), 200u);
    // 199 more entries fill all 200 slots exactly, which must not trigger growth.
    for (int i = 0; i < 199; ++i) pak.Put(tagTest, PakNoId, 0, "x");
    EXPECT_EQ(pak.Capacity(), 200u);
    // Only the 201st entry exceeds the capacity, which doubles from 200 to 400.
    pak.Put(tagTest, PakNoId, 0, "slot 201");
    EXPECT_EQ(pak.Capacity(), 400u);
    Bytes bytes = ReadBytes(path);
    // The header is the last 154 bytes, and its word at 68 is indexSize: 16 + 400 * 23 = 9216,
    // which is 23 bytes per slot after a 16-byte start.
    EXPECT_EQ(GetU32(bytes, bytes.size() - 154 + 68), 9216u);

    cPakFile reread(path, true, 0, 0, fileAccessRead);
    EXPECT_EQ(reread.Count(tagTest), 201u);
    // PakNoId entries get ids 1, 2, 3 … in turn, so the 201st one stored has id 201.
    uint8_t* text = reread.Get(tagTest, 201);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "slot 201");
    reread.Release(tagTest, 201, text);
}

// NextId is one past the highest id any slot of the tag has held, whether that slot is live or
// deleted.
TEST_F(PakFileTest, NextIdCountsDeletedSlotsAndStartsAtOne) {
    cPakFile pak(PathOf("ids.pak"), false, 0, 2, readWrite);
    // With no entries of the tag yet, numbering begins at 1, not at 0.
    EXPECT_EQ(pak.NextId(tagTest), 1);
    pak.Put(tagTest, 27, 0, "twenty-seven");
    pak.Put(tagTest, 3, 0, "three");
    // Storing 27 and then 3 leaves the highest id at 27, so the automatic id is 28; a lower id
    // stored later does not pull it back.
    EXPECT_EQ(pak.Put(tagTest, PakNoId, 0, "next"), 28);
    // Replacing 28 in a compressed archive leaves a deleted slot with id 28
    // before the live one; a negative id never raises the next one.
    pak.Put(tagTest, 28, 0, "replaced");
    pak.Put(tagTest, -5, 0, "negative");
    // The highest id is 28, which is held by both the deleted slot and the live one, so the next
    // id is 29; the -5 entry does not change it.
    EXPECT_EQ(pak.NextId(tagTest), 29);
    EXPECT_EQ(pak.NextId(pakTagText), 1);
}

TEST_F(PakFileTest, FindReturnsTheLiveSlotWhateverTheOrder) {
    cPakFile pak(PathOf("find.pak"), false, 0, 2, readWrite);
    pak.Put(tagTest, 5, 0, "old");
    pak.Put(tagTest, 5, 0, "new");
    ASSERT_EQ(pak.Slots().size(), 2u);
    EXPECT_FALSE(pak.Slots()[0].IsLive());
    // Find returns a slot index, not an id: the slots are [deleted 5, live 5], so it answers 1 and
    // skips the deleted copy at 0.
    EXPECT_EQ(pak.Find(tagTest, 5), 1);
    // Count includes live slots only, so two slots with id 5 count once.
    EXPECT_EQ(pak.Count(tagTest), 1u);
    EXPECT_EQ(pak.Find(tagTest, 6), -1);
    // Both tag and id must match; id 5 under another tag is not found.
    EXPECT_EQ(pak.Find(pakTagText, 5), -1);
    EXPECT_THROW(
        {
            try {
                // Get throws for an absent entry rather than returning null.
                pak.Get(tagTest, 6);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Pak not found.");
                // Rethrowing after the message check lets EXPECT_THROW confirm the exception type
                // as well.
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(PakFileTest, ReleaseFreesOnlyBuffersOfLiveEntries) {
    cPakFile pak(PathOf("release.pak"), false, 0, 0, readWrite);
    pak.Put(tagTest, 1, 0, "one");
    // No live entry (tag, 2): the buffer is left to its owner.
    void* foreign = std::malloc(16);
    // Release frees only when (tag, id) names a live entry; otherwise the pointer is left to its
    // owner.
    pak.Release(tagTest, 2, foreign);
    std::memset(foreign, 0, 16);  // still ours: AddressSanitizer would object otherwise
    std::free(foreign);
    // A null buffer for a live entry is accepted without effect.
    pak.Release(tagTest, 1, nullptr);
    // The normal pairing: every buffer from Get goes back through Release with the same tag and
    // id.
    pak.Release(tagTest, 1, pak.Get(tagTest, 1));
}

TEST_F(PakFileTest, PutOfTextStoresItsTerminator) {
    cPakFile pak(PathOf("text.pak"), false, 1, 2, readWrite);
    // A size of 0 makes Put take the string's length plus its terminator, so "abc" is stored as 3
    // + 1 = 4 bytes and reads back as a C string.
    int32_t id = pak.Put(pakTagText, PakNoId, 0, "abc");
    uint32_t size = 0;
    uint8_t* text = pak.Get(pakTagText, id, &size);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::memcmp(text, "abc", 4), 0);
    pak.Release(pakTagText, id, text);
}

TEST_F(PakFileTest, PutRefusesNullDataAndLeavesTheArchiveAlone) {
    std::string path = PathOf("null.pak");
    cPakFile pak(path, false, 0, 0, readWrite);
    pak.Put(tagTest, 1, 0, "one");
    Bytes before = ReadBytes(path);
    try {
        // A null pointer with a nonzero size of 10 must be rejected before anything is written.
        pak.Put(tagTest, 2, 10, nullptr);
        // Reached only if Put returned instead of throwing.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cPakFile::Put - received NULL data pointer.");
    }
    // The file is identical byte for byte and no slot was added, so the failed Put changed nothing
    // on disk or in memory.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(pak.Slots().size(), 1u);
}

TEST_F(PakFileTest, ShortTextIsStoredPlainAndMovieCompressed) {
    cPakFile pak(PathOf("plain.pak"), false, 1, 2, readWrite);
    // In an archive set to scheme 2, the 16-byte text (15 characters plus terminator) is still
    // stored with scheme 0.
    pak.Put(pakTagText, 1, 16, "fifteen chars..");
    Bytes movie = MovieLikeBytes(100000, 1);
    pak.Put(pakTagMovieData, 1, uint32_t(movie.size()), movie.data());
    const PakSlot& text = pak.Slots()[0];
    EXPECT_EQ(text.compressScheme, 0);
    EXPECT_EQ(text.storedSize, 16u);
    const PakSlot& data = pak.Slots()[1];
    EXPECT_EQ(data.compressScheme, 2);
    // The 100000-byte movie-like data in the same archive gets scheme 2, stores fewer than 50000
    // bytes, and keeps its full size of 100000 in fullSize.
    EXPECT_LT(data.storedSize, movie.size() / 2);
    EXPECT_EQ(data.fullSize, movie.size());
}

// In-place reuse happens only in an uncompressed archive and only when the
// new data fits the old stored bytes.
struct ReuseCase {
    const char* name;
    uint8_t compress;
    uint32_t newSize;
    // Whether the replacement should overwrite slot 0 rather than add a slot.
    bool inPlace;
};

class PakReuseTest : public ScratchTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(PakReuseTest, ReplacesInPlaceOrAppends) {
    const ReuseCase& c = GetParam();
    cPakFile pak(PathOf("reuse.pak"), false, 1, c.compress, readWrite);
    Bytes first(100, 0x11);
    // Entry 1 holds 100 stored bytes, and entry 2 is placed directly behind it, so an in-place
    // write that overran would corrupt entry 2.
    pak.Put(tagTest, 1, uint32_t(first.size()), first.data());
    pak.Put(tagTest, 2, 0, "behind");
    uint32_t storedBefore = pak.Slots()[0].storedSize;
    uint32_t offsetBefore = pak.Slots()[0].offset;
    Bytes second(c.newSize, 0x22);
    pak.Put(tagTest, 1, c.newSize, second.data());

    // In place keeps two slots; otherwise a third, live slot is appended and slot 0 stays behind
    // as a deleted record.
    EXPECT_EQ(pak.Slots().size(), c.inPlace ? 2u : 3u);
    EXPECT_EQ(pak.Slots()[0].IsLive(), c.inPlace);
    // Slot 0 keeps its offset either way: an in-place write reuses the same bytes, and a deleted
    // slot still marks where the old data lies.
    EXPECT_EQ(pak.Slots()[0].offset, offsetBefore);
    if (!c.inPlace) {
        // A deleted slot keeps its old stored size, so the bytes it occupies stay accounted for.
        EXPECT_EQ(pak.Slots()[0].storedSize, storedBefore);
    }
    uint32_t size = 0;
    uint8_t* data = pak.Get(tagTest, 1, &size);
    // Entry 1 reads back as the new bytes in every case.
    EXPECT_EQ(Bytes(data, data + size), second);
    pak.Release(tagTest, 1, data);
    // Entry 2 must survive unchanged, which proves the in-place write stayed within its 100 bytes.
    uint8_t* behind = pak.Get(tagTest, 2);
    EXPECT_STREQ(reinterpret_cast<char*>(behind), "behind");
    pak.Release(tagTest, 2, behind);
}

// 60 and 100 fit the 100 stored bytes of an uncompressed archive, and 101 does not; a compressed
// archive appends even for a smaller entry. The lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(Cases, PakReuseTest,
                         ::testing::Values(ReuseCase{"smaller_uncompressed", 0, 60, true},
                                           ReuseCase{"same_size_uncompressed", 0, 100, true},
                                           ReuseCase{"larger_uncompressed", 0, 101, false},
                                           ReuseCase{"smaller_compressed", 2, 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing an archive with replaced entries leaves only the live ones,
// contiguous from offset 0, behind an untouched host prefix.
TEST_F(PakFileTest, CompactionKeepsLiveSlotsContiguousBehindThePrefix) {
    std::string plain = PathOf("plain.pak");
    {
        // A separate archive created with seed 3, later placed behind a host.
        cPakFile pak(plain, false, 1, 2, readWrite, 3);
        pak.Put(tagTest, 1, 0, "first version");
    }
    Bytes host = MovieLikeBytes(777, 5);
    // 777 host bytes form the prefix the archive must never touch.
    WriteBytes(PathOf("host.exe"), host);
    std::string path = PathOf("saver.scr");
    // saver.scr is the host followed by the archive.
    AppendPak(PathOf("host.exe"), plain, path);
    Bytes big = MovieLikeBytes(20000, 2);
    {
        cPakFile pak(path, true, 0, 0, readWrite);
        // Slots after these four Puts: old 1 (deleted), big 2 (deleted), new 1, 3, new 2, which
        // makes five in total, as checked below.
        pak.Put(tagTest, 2, uint32_t(big.size()), big.data());
        pak.Put(tagTest, 1, 0, "second version, longer");
        pak.Put(tagTest, 3, 0, "third");
        pak.Put(tagTest, 2, 0, "two replaced");
        EXPECT_EQ(pak.Slots().size(), 5u);
    }
    // After the close, no file named like the archive with "1" appended is left in the folder.
    EXPECT_FALSE(std::filesystem::exists(path + "1"));
    Bytes bytes = ReadBytes(path);
    // Compaction rewrote only what follows the prefix; the first 777 bytes are the host's.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 777), host);

    cPakFile pak(path, true, 0, 0, fileAccessRead);
    // ArchiveStart is the prefix length, and slot offsets count from there.
    EXPECT_EQ(pak.ArchiveStart(), 777u);
    // Of the five slots, only the three live ones survive the close.
    ASSERT_EQ(pak.Slots().size(), 3u);
    uint32_t expectedOffset = 0;
    for (const PakSlot& slot : pak.Slots()) {
        EXPECT_TRUE(slot.IsLive());
        // Each slot starts where the previous one ends, beginning at 0, so no gap remains where
        // the deleted data was.
        EXPECT_EQ(slot.offset, expectedOffset);
        expectedOffset += slot.storedSize;
    }
    // The whole file is prefix + data + index (16 + 23 per capacity slot) + the 154-byte header,
    // so compaction also left no trailing bytes.
    EXPECT_EQ(bytes.size(), 777u + expectedOffset + pak.Capacity() * 23 + 16 + 154);
    const char* expected[] = {"second version, longer", "two replaced", "third"};
    // Entries are looked up by id, so this holds whatever order the compaction put the slots in.
    for (int id = 1; id <= 3; ++id) {
        uint8_t* text = pak.Get(tagTest, id);
        EXPECT_STREQ(reinterpret_cast<char*>(text), expected[id - 1]);
        pak.Release(tagTest, id, text);
    }
}

TEST_F(PakFileTest, ReadOnlyArchiveWithDeletedSlotsIsNeverRewritten) {
    std::string path = PathOf("deleted.pak");
    {
        cPakFile pak(path, false, 0, 2, readWrite);
        pak.Put(tagTest, 1, 0, "a");
        pak.Put(tagTest, 1, 0, "b");
        // Keep the deleted slot on disk: copy the file before the close.
        WriteBytes(PathOf("copy.pak"), ReadBytes(path));
    }
    Bytes before = ReadBytes(PathOf("copy.pak"));
    { cPakFile pak(PathOf("copy.pak"), true, 0, 0, fileAccessRead); }
    // No compaction takes place on the close of a read-only archive.
    EXPECT_EQ(ReadBytes(PathOf("copy.pak")), before);
}

TEST_F(PakFileTest, StoringBehindAPrefixRecordsRelativeOffsets) {
    std::string plain = PathOf("plain.pak");
    { cPakFile pak(plain, false, 0, 0, readWrite); }
    WriteBytes(PathOf("host.exe"), Bytes(1000, 0xAA));
    std::string path = PathOf("saver.scr");
    AppendPak(PathOf("host.exe"), plain, path);
    {
        cPakFile pak(path, true, 0, 0, readWrite);
        pak.Put(tagTest, 1, 0, "behind the host");
        // The offset is relative to the archive start, so the first entry sits at 0 even though
        // 1000 host bytes come before it.
        EXPECT_EQ(pak.Slots()[0].offset, 0u);
    }
    cPakFile pak(path, true, 0, 0, fileAccessRead);
    uint8_t* text = pak.Get(tagTest, 1);
    // Reading back after reopening resolves that relative offset against the detected start.
    EXPECT_STREQ(reinterpret_cast<char*>(text), "behind the host");
    pak.Release(tagTest, 1, text);
}

// Archives are built from a seed and explicit little-endian fields, so the
// same inputs give the same bytes in every build; the reference file was
// written by this writer and is compared by the native and Windows runs.
TEST_F(PakFileTest, SameInputsGiveTheReferenceBytes) {
    std::string path = PathOf("sample.pak");
    // The scramble, compression and seed must match those the reference file was written with.
    WriteSampleArchive(path, 1, 2, 20240601);
    Bytes reference = ReadBytes(std::string(ZV_TEST_FIXTURES) + "/pak/sample.pak");
    // ReadBytes returns an empty vector for a file it cannot open, so a missing fixture fails here
    // and not as a content mismatch.
    ASSERT_FALSE(reference.empty());
    // EXPECT_TRUE around == reports a mismatch without printing both archives byte by byte.
    EXPECT_TRUE(ReadBytes(path) == reference);
}

}  // namespace

// An author's tool compresses entries on several threads and stores them
// afterwards: the archive must be the one Put writes, byte for byte.
TEST_F(PakFileTest, PutCompressedWritesWhatPutWrites) {
    Bytes movie = MovieLikeBytes(50000, 3);
    const char text[] = "short text";
    // Both archives use the same seed 9 and entries in the same order, once uncompressed and once
    // with scheme 2.
    for (uint8_t compress : {uint8_t(0), uint8_t(2)}) {
        std::string viaPut = PathOf("put.pak"), viaCompressed = PathOf("compressed.pak");
        {
            cPakFile pak(viaPut, false, 1, compress, readWrite, 9);
            pak.Put(tagTest, 1, static_cast<uint32_t>(movie.size()), movie.data());
            // sizeof text counts the terminator, 10 + 1 = 11 bytes.
            pak.Put(tagTest, 2, sizeof text, text);
        }
        {
            cPakFile pak(viaCompressed, false, 1, compress, readWrite, 9);
            // CompressEntry is given the archive's own scheme, so PutCompressed only stores the
            // prepared result.
            pak.PutCompressed(tagTest, 1, CompressEntry(movie.data(), static_cast<uint32_t>(movie.size()), compress));
            pak.PutCompressed(tagTest, 2,
                              CompressEntry(reinterpret_cast<const uint8_t*>(text), sizeof text, compress));
        }
        // The whole files are compared, so the index, header and scrambling must match as well as
        // the entry data.
        EXPECT_EQ(ReadBytes(viaPut), ReadBytes(viaCompressed)) << "compression " << int(compress);
    }
    cPakFile plain(PathOf("plain.pak"), false, 1, 0, readWrite, 9);
    // An entry compressed with scheme 2 cannot go into an archive created with scheme 0; a
    // logic_error signals the mismatch.
    EXPECT_THROW(plain.PutCompressed(tagTest, 1, CompressEntry(movie.data(), 50000, 2)), std::logic_error);
}
