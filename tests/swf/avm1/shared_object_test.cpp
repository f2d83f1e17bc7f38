// SharedObject over a store: one object per name, data that outlives the
// machine, and stored files that are damaged or named by a hostile movie.
#include "action_assembler.h"
#include "swf/avm1/classes/shared_objects.h"
#include "swf/avm1/shared_object_file.h"
#include "swf/avm1/shared_object_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace swf {
namespace {

class cStoreHost : public test::cRecordingHost {
public:
    explicit cStoreHost(cSharedObjectStore& store) : store_(store) {}
    cSharedObjectStore* SharedObjects() override { return &store_; }

private:
    cSharedObjectStore& store_;
};

// Each run is a new machine, as each run of the saver is.
class SharedObjects : public ::testing::Test {
protected:
    struct cRun {
        explicit cRun(cSharedObjectStore& store) : host(store), vm(8, &host) {}
        cValue Local(const std::string& name, cValue path = cValue()) {
            return vm.CallMethod(vm.GetMember(vm.Global(), "SharedObject"), "getLocal", {name, path});
        }
        cValue Data(const cValue& so) { return vm.GetMember(so, "data"); }
        cStoreHost host;
        cMachine vm;
    };

    cMemorySharedObjectStore store;
};

TEST_F(SharedObjects, DataOutlivesTheRunThatFlushedIt) {
    {
        cRun run(store);
        cValue so = run.Local("scores");
        run.vm.SetMember(run.Data(so), "best", 42);
        run.vm.SetMember(run.Data(so), "who", "ann");
        EXPECT_EQ(run.Local("scores").Object(), so.Object());
        EXPECT_TRUE(run.vm.ToBoolean(run.vm.CallMethod(so, "flush", {})));
    }
    cRun next(store);
    cValue data = next.Data(next.Local("scores"));
    EXPECT_EQ(next.vm.ToNumber(next.vm.GetMember(data, "best")), 42);
    EXPECT_EQ(next.vm.ToString(next.vm.GetMember(data, "who")), "ann");
    // Another path is another object.
    EXPECT_TRUE(next.vm.GetMember(next.Data(next.Local("scores", "/elsewhere")), "best").IsUndefined());
}

// A movie that never flushes still keeps its data when it ends.
TEST_F(SharedObjects, TheHostSavesWhatWasNotFlushed) {
    {
        cRun run(store);
        run.vm.SetMember(run.Data(run.Local("game")), "level", 3);
        SaveSharedObjects(run.vm);
    }
    cRun next(store);
    EXPECT_EQ(next.vm.ToNumber(next.vm.GetMember(next.Data(next.Local("game")), "level")), 3);
}

TEST_F(SharedObjects, ClearForgetsTheDataAndTheStoredFile) {
    cRun run(store);
    cValue so = run.Local("game");
    run.vm.SetMember(run.Data(so), "level", 3);
    run.vm.CallMethod(so, "flush", {});
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(store.Read("/game", bytes));
    EXPECT_EQ(run.vm.ToNumber(run.vm.CallMethod(so, "getSize", {})), double(bytes.size()));
    run.vm.CallMethod(so, "clear", {});
    EXPECT_TRUE(run.vm.GetMember(run.Data(so), "level").IsUndefined());
    EXPECT_EQ(run.vm.ToNumber(run.vm.CallMethod(so, "getSize", {})), 0);
    EXPECT_FALSE(store.Read("/game", bytes));
}

TEST_F(SharedObjects, NamesThatCouldNotBeFileNamesAreRefused) {
    cRun run(store);
    for (const char* name : {"", "a b", "a:b", "a\\b", "x?", "~home", "a%20"}) {
        EXPECT_TRUE(run.Local(name).IsNull()) << name;
    }
    EXPECT_TRUE(run.vm.CallMethod(run.vm.GetMember(run.vm.Global(), "SharedObject"), "getLocal", {}).IsNull());
    EXPECT_TRUE(run.Local("a/b").IsObject());
}

TEST_F(SharedObjects, ADamagedFileStartsEmptyWithALogLine) {
    {
        cRun run(store);
        run.vm.SetMember(run.Data(run.Local("game")), "level", 3);
        SaveSharedObjects(run.vm);
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(store.Read("/game", bytes));
    bytes.resize(bytes.size() - 3);
    store.Write("/game", bytes);
    cRun next(store);
    cValue data = next.Data(next.Local("game"));
    EXPECT_TRUE(next.vm.GetMember(data, "level").IsUndefined());
    EXPECT_EQ(next.host.logged.size(), 1u);
}

TEST(SharedObjectFile, HoldsTheNameAndTheMembersInTheirOrder) {
    cMachine vm(8);
    cObject* data = vm.NewObject();
    vm.SetMember(data, "b", true);
    vm.SetMember(data, "a", cValue::Null());
    const std::vector<uint8_t> expected = {0x00, 0xBF, 0, 0, 0, 0x1D, 'T', 'C', 'S', 'O', 0, 4, 0, 0, 0, 0,
                                           0, 2, 'h', 'i', 0, 0, 0, 0,  //
                                           0, 1, 'b', 0x01, 0x01, 0,    //
                                           0, 1, 'a', 0x05, 0};
    EXPECT_EQ(EncodeSharedObject(vm, "hi", data), expected);
}

TEST(SharedObjectStore, FileNamesStayInTheFolderAndApart) {
    const std::string keys[] = {"/../../etc/passwd", "/a", "/A", "C:\\x/y", "/" + std::string(300, 'n'), "/"};
    std::vector<std::string> names;
    for (const std::string& key : keys) {
        const std::string name = StoredFileName(key);
        EXPECT_EQ(name.find_first_of("/\\:."), name.size() - 4) << key;  // only the extension's dot
        EXPECT_LE(name.size(), 64u) << key;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

TEST(SharedObjectStore, AFolderIsMadeWhenFirstWrittenAndKeepsItsFiles) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zv-so-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    const std::filesystem::path inner = folder / "saver";
    {
        cFolderSharedObjectStore store(inner.string());
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(store.Read("/k", bytes));
        ASSERT_TRUE(store.Write("/k", {1, 2, 3}));
        ASSERT_TRUE(store.Write("/k", {4}));
        EXPECT_FALSE(store.Write("/big", std::vector<uint8_t>(cSharedObjectStore::kMaxBytes + 1)));
    }
    cFolderSharedObjectStore again(inner.string());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(again.Read("/k", bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{4});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(inner), {}), 1);
    again.Remove("/k");
    EXPECT_FALSE(again.Read("/k", bytes));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace swf
