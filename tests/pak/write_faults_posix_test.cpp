// Writes that fail part-way, made real with a file size limit: a write past
// the limit comes back short (or fails), as on a full disk. Whatever fails,
// the archive keeps every entry stored before the failure.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "pak_test_support.h"
#include "support/file_size_limit_posix.h"

namespace {

const PakTag tagTest = MakePakTag('T', 'E', 'S', 'T');

void ExpectText(cPakFile& pak, int32_t id, const Bytes& expected) {
    uint32_t size = 0;
    uint8_t* data = pak.Get(tagTest, id, &size);
    EXPECT_EQ(Bytes(data, data + size), expected) << "entry " << id;
    pak.Release(tagTest, id, data);
}

constexpr uint32_t newSize = 30000;
constexpr uint32_t index200 = 16 + 23 * 200;

struct PutFaultCase {
    const char* name;
    uint32_t entriesBefore;  // plain entries, ids 1 ...
    int32_t replaceId;       // PakNoId: a new entry
    // Where the limit falls, counted from the end of the entry data of the
    // archive before the Put (its index follows there).
    int64_t limitPastData;
    uint32_t entrySize = 8;  // of the entries before; newSize lets the new data take an old place
};

class PutFaultTest : public ScratchTest, public ::testing::WithParamInterface<PutFaultCase> {};

TEST_P(PutFaultTest, FailedPutLeavesTheArchiveAsItWas) {
    const PutFaultCase& c = GetParam();
    std::string path = PathOf("faults.pak");
    std::vector<Bytes> stored;
    {
        cPakFile pak(path, false, 1, 0, readWrite, 11);
        for (uint32_t id = 1; id <= c.entriesBefore; ++id) {
            stored.push_back(MovieLikeBytes(c.entrySize, id));
            pak.Put(tagTest, int32_t(id), c.entrySize, stored.back().data());
        }
    }
    Bytes before = ReadBytes(path);
    uint64_t endOfData = before.size() - 154 - index200;
    Bytes newData = MovieLikeBytes(newSize, 99);
    {
        cPakFile pak(path, true, 0, 0, readWrite);
        {
            FileSizeLimit limit(endOfData + c.limitPastData);
            EXPECT_THROW(pak.Put(tagTest, c.replaceId, newSize, newData.data()), std::runtime_error);
        }
        EXPECT_EQ(ReadBytes(path), before);
        ExpectText(pak, 1, stored[0]);
    }
    cPakFile pak(path, true, 0, 0, fileAccessRead);
    EXPECT_EQ(pak.Count(tagTest), c.entriesBefore);
    for (uint32_t id = 1; id <= c.entriesBefore; ++id) ExpectText(pak, int32_t(id), stored[id - 1]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PutFaultTest,
    ::testing::Values(PutFaultCase{"in_the_data", 3, PakNoId, 1000},
                      PutFaultCase{"in_the_index", 3, PakNoId, newSize + 100},
                      PutFaultCase{"in_the_header", 3, PakNoId, newSize + index200 + 50},
                      PutFaultCase{"replacing_an_entry", 3, 2, newSize / 2},
                      // The limit falls inside the entry that the new data replaces in its place.
                      PutFaultCase{"replacing_in_place", 3, 2, -int64_t(newSize + newSize / 2), newSize},
                      PutFaultCase{"growing_the_index", 200, PakNoId, index200 + 300}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompactFaultCase {
    const char* name;
    uint32_t hostSize;
    uint32_t limit;  // in bytes of the new file
};

class CompactFaultTest : public ScratchTest, public ::testing::WithParamInterface<CompactFaultCase> {};

TEST_P(CompactFaultTest, FailedCompactionKeepsTheOldArchive) {
    const CompactFaultCase& c = GetParam();
    std::string path = PathOf("compact.scr");
    Bytes first = MovieLikeBytes(20000, 1), second = MovieLikeBytes(20000, 2), third = MovieLikeBytes(5000, 3);
    {
        cPakFile pak(path, false, 1, 0, readWrite, 12);
        pak.Put(tagTest, 1, uint32_t(first.size()), first.data());
        pak.Put(tagTest, 2, uint32_t(second.size()), second.data());
    }
    if (c.hostSize > 0) {
        Bytes withHost = MovieLikeBytes(c.hostSize, 5);
        Bytes archive = ReadBytes(path);
        withHost.insert(withHost.end(), archive.begin(), archive.end());
        SetU32(withHost, withHost.size() - 154 + 140, c.hostSize);
        WriteBytes(path, withHost);
    }
    Bytes before;
    {
        // Declared first, so it still holds while the archive is destroyed.
        std::optional<FileSizeLimit> limit;
        cPakFile pak(path, true, 0, 0, readWrite);
        pak.Put(tagTest, 1, uint32_t(third.size()), third.data());
        pak.Put(tagTest, 1, uint32_t(first.size()), first.data());  // larger: appended, the old slot deleted
        before = ReadBytes(path);
        // The destructor compacts into a new file, which hits the limit.
        limit.emplace(c.limit);
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{"compact.scr"});
    cPakFile pak(path, true, 0, 0, fileAccessRead);
    ExpectText(pak, 1, first);
    ExpectText(pak, 2, second);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompactFaultTest,
                         ::testing::Values(CompactFaultCase{"in_the_host_prefix", 9000, 4000},
                                           CompactFaultCase{"in_the_entries", 0, 30000},
                                           CompactFaultCase{"in_the_index", 100, 40100 + 1000},
                                           CompactFaultCase{"in_the_header", 0, 40000 + index200 + 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
