// The background encoder hands entries over in the order asked, whatever
// order the workers finish them in, and stops at a file it cannot read.
#include "tools/zvpack/input_data.h"
#include "zvpack_fixture.h"

class InputEncoderTest : public ZvpackFixture {
protected:
    // Files of different sizes, so that the workers finish out of order.
    std::vector<InputFile> MakeInputs(size_t count) {
        std::vector<InputFile> inputs;
        for (size_t i = 0; i < count; ++i) {
            std::string name = "input" + std::to_string(i) + ".bin";
            std::string bytes;
            for (size_t n = 0; n < (count - i) * 20000; ++n) bytes += char('a' + (n * (i + 3)) % 23);
            inputs.push_back({WriteFile(name, bytes), name, "movies[" + std::to_string(i) + "].file"});
        }
        return inputs;
    }

    static std::vector<const InputFile*> Pointers(const std::vector<InputFile>& inputs) {
        std::vector<const InputFile*> pointers;
        for (const InputFile& input : inputs) pointers.push_back(&input);
        return pointers;
    }
};

TEST_F(InputEncoderTest, EveryEntryIsWhatCompressEntryMakesOfItsOwnFile) {
    std::vector<InputFile> inputs = MakeInputs(9);
    cInputEncoder encoder(Pointers(inputs), pakCompressZlib);
    for (size_t i = 0; i < inputs.size(); ++i) {
        std::string bytes = ReadBytes(inputs[i].path);
        PakCompressedEntry expected =
            CompressEntry(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), pakCompressZlib);
        PakCompressedEntry entry = encoder.Take(i);
        ASSERT_EQ(entry.fullSize, bytes.size()) << i;
        ASSERT_EQ(entry.storedSize, expected.storedSize) << i;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(entry.bytes.get()), entry.storedSize),
                  std::string(reinterpret_cast<char*>(expected.bytes.get()), expected.storedSize))
            << i;
    }
}

// The build stops as soon as a worker fails, at the latest when the writer
// reaches the entry that failed, and says which file it was.
TEST_F(InputEncoderTest, AFileThatCannotBeReadStopsTheBuildByItsEntry) {
    std::vector<InputFile> inputs = MakeInputs(4);
    std::filesystem::remove(inputs[2].path);
    cInputEncoder encoder(Pointers(inputs), pakCompressZlib);
    size_t taken = 0;
    try {
        for (; taken < inputs.size(); ++taken) encoder.Take(taken);
        FAIL() << "no failure raised";
    } catch (const ManifestError& error) {
        EXPECT_LE(taken, 2u);
        EXPECT_NE(std::string(error.what()).find("movies[2].file: cannot read"), std::string::npos) << error.what();
    }
}

TEST_F(InputEncoderTest, LeavingEarlyStopsTheWorkers) {
    std::vector<InputFile> inputs = MakeInputs(12);
    cInputEncoder encoder(Pointers(inputs), pakCompressZlib);
    encoder.Take(0);
    // The destructor must return without the other entries being taken.
}
