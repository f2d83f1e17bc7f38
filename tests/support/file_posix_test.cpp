#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>

#include "scratch_folder.h"
#include "support/file.h"

namespace {

// Holds the process to a maximum file size for one test, so that a write
// stops part-way as it would on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_;
    void (*previousHandler_)(int);
};

class FilePosixTest : public ScratchFolderTest {};

TEST_F(FilePosixTest, AWriteThatStopsPartWayRaises) {
    cFile file;
    file.Create(PathOf("full.bin"), fileAttributeNormal, fileShareRead);
    const std::string data(10000, 'z');
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(file.Write(data.data(), static_cast<uint32_t>(data.size())), std::runtime_error);
    }
    file.Close();
}

}  // namespace
