// A movie's shared objects through the player: kept in the host's folder
// when the movie ends, flushed or not, and found there by the next run.
#include "action_assembler.h"
#include "swf/player.h"
#include "swf/support/swf_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace swf {
namespace {

using test::cAssembler;
using ::testing::ElementsAre;

constexpr uint16_t kDoAction = 12;

// trace(so.data.visits); so.data.visits = "seen"; where so = getLocal("visits").
std::vector<uint8_t> VisitMovie() {
    cAssembler script;
    script.Push({"so", "visits", 1}).Get("SharedObject").Push({"getLocal"}).Op(0x52).Op(0x3C);
    script.Get("so").Push({"data"}).Op(0x4E).Push({"visits"}).Op(0x4E).Trace();
    script.Get("so").Push({"data"}).Op(0x4E).Push({"visits", "seen"}).Op(0x4F);
    test::cSwfWriter movie(8, {0, 2000, 0, 2000}, 10);
    movie.Tag(kDoAction, script.Bytes()).ShowFrame();
    return movie.Finish();
}

std::vector<std::string> RunWithFolder(const std::string& folder) {
    std::vector<std::string> heard;
    cPlayer player;
    player.SetOnTrace([&heard](const std::string& line) { heard.push_back(line); });
    player.Load(VisitMovie(), ".");
    player.SetSharedObjectFolder(folder);
    player.Advance(0);
    return heard;
}

TEST(SharedObjectPlayer, TheNextRunFindsWhatTheLastLeftInTheFolder) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zv-so-player-test";
    std::filesystem::remove_all(folder);
    EXPECT_THAT(RunWithFolder(folder.string()), ElementsAre("undefined"));
    EXPECT_THAT(RunWithFolder(folder.string()), ElementsAre("seen"));
    std::filesystem::remove_all(folder);
}

// Without a folder the data lives in the player, across the movies it loads.
TEST(SharedObjectPlayer, WithoutAFolderNothingIsWritten) {
    std::vector<std::string> heard;
    cPlayer player;
    player.SetOnTrace([&heard](const std::string& line) { heard.push_back(line); });
    for (int run = 0; run < 2; ++run) {
        player.Load(VisitMovie(), ".");
        player.Advance(0);
    }
    EXPECT_THAT(heard, ElementsAre("undefined", "seen"));
    cPlayer fresh;
    fresh.SetOnTrace([&heard](const std::string& line) { heard.push_back(line); });
    fresh.Load(VisitMovie(), ".");
    fresh.Advance(0);
    EXPECT_EQ(heard.back(), "undefined");
}

}  // namespace
}  // namespace swf
