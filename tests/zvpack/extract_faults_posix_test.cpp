// zvpack extract when the disk fills up part-way: no cut-off file stays
// behind to pass for the entry.
#include <filesystem>

#include "support/file_size_limit_posix.h"
#include "tools/zvpack/commands.h"
#include "zvpack_fixture.h"

namespace fs = std::filesystem;

class ExtractFaultsTest : public ZvpackFixture {};

TEST_F(ExtractFaultsTest, AFailedWriteRemovesThePartialFile) {
    BuildOptions options;
    options.manifest = WriteManifest(manifest).string();
    options.output = Path("saver.pak");
    options.player = "none";
    options.seed = 1;
    ASSERT_EQ(BuildCommand(options), 0);
    fs::path out = folder / "out";
    fs::create_directories(out);

    testing::internal::CaptureStdout();
    {
        // Smaller than either movie.
        FileSizeLimit limit(3000);
        EXPECT_THROW(ExtractCommand(options.output, out.string()), std::runtime_error);
    }
    testing::internal::GetCapturedStdout();
    // What was written before the failure is whole.
    for (const auto& written : fs::directory_iterator(out))
        EXPECT_TRUE(ReadBytes(written.path()) == ReadBytes(folder / written.path().filename())) << written.path();
}
