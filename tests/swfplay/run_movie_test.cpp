/*
 * Runs swfplay's RunMovie on small movies built in memory with cSwfWriter and checks what it
 * leaves behind: the exit code, the lines on the error stream, the trace file and the PNG
 * pictures, read back with stb_image. Each test gets its own temporary folder, created in SetUp
 * from the run's seed and the test's name and removed with all its files in TearDown. Write saves
 * the movie there as movie.swf. The movies use standard SWF tag codes, and the trace tests
 * assemble DoAction bytecode by hand.
 */
#include "swf/support/swf_writer.h"
#include "tools/swfplay/run_movie.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using swf::test::cSwfWriter;
using swf::test::Placement;

class RunMovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("swfplay_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::vector<uint8_t>& bytes) {
        std::string path = (folder_ / "movie.swf").string();
        // The temporary stream closes at the end of this statement, so the movie is complete on
        // disk before RunMovie opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    fs::path folder_;
};

// Red, green, blue of the PNG's pixel at (x, y).
std::vector<int> PngPixel(const std::string& path, int x, int y) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes every pixel 4 bytes whatever the file holds, so the offset is (y
    // * width + x) * 4. Width and height follow the colour, so one comparison also checks the
    // picture's size. A file that fails to load gives an empty vector.
    uint8_t* rgba = stbi_load_from_memory(png.data(), int(png.size()), &width, &height, &channels, 4);
    if (!rgba) return {};
    const uint8_t* p = rgba + (y * width + x) * 4;
    std::vector<int> pixel{p[0], p[1], p[2], width, height};
    stbi_image_free(rgba);
    return pixel;
}

TEST_F(RunMovieTest, WritesTheLastFrameAndEveryFrameAndListsWhatItCouldNotPlay) {
    // 100 x 50 pixels on blue; frame 2 puts a red square over the left half.
    cSwfWriter w(8, {0, 2000, 0, 1000}, 20);
    w.Tag(9, {0, 0, 255});
    w.Tag(32, swf::test::RectangleShape(1, {0, 1000, 0, 1000}, {255, 0, 0, 255}));
    w.Tag(91, {1, 0});  // DefineFont4: not played
    w.ShowFrame();
    w.Tag(26, swf::test::PlaceObject2(Placement::New(1, 1)));
    w.ShowFrame();
    RunOptions options;
    options.movie = Write(w.Finish());
    options.frames = 3;
    options.png = (folder_ / "last.png").string();
    options.framesDir = folder_.string();
    std::ostringstream errors;
    EXPECT_EQ(RunMovie(options, errors), 0);
    // The one tag that was not played is named once on the error stream.
    EXPECT_EQ(errors.str(), "swfplay: not played: DefineFont4\n");
    EXPECT_EQ(PngPixel(options.png, 25, 25), (std::vector<int>{255, 0, 0, 100, 50}));
    EXPECT_EQ(PngPixel(options.png, 75, 25), (std::vector<int>{0, 0, 255, 100, 50}));
    // The first frame's picture comes before the square is placed, so it is all blue. Three frames
    // are asked of a two-frame movie, and the third picture is still written.
    EXPECT_EQ(PngPixel((folder_ / "frame_00001.png").string(), 25, 25), (std::vector<int>{0, 0, 255, 100, 50}));
    EXPECT_TRUE(fs::exists(folder_ / "frame_00003.png"));

    options.width = 40;
    options.height = 10;
    options.ms = 0;  // the first frame only
    options.framesDir.clear();
    EXPECT_EQ(RunMovie(options, errors), 0);
    // Asking for 40 by 10 pixels scales the picture. With ms at 0 only the first frame is drawn,
    // and it is still all blue.
    EXPECT_EQ(PngPixel(options.png, 20, 5), (std::vector<int>{0, 0, 255, 40, 10}));
}

TEST_F(RunMovieTest, ExitCodesTellARefusedMovieFromAMissingFile) {
    std::ostringstream errors;
    RunOptions options;
    // Tag 69 is FileAttributes, and its 0x08 flag asks for ActionScript 3. RunMovie refuses such a
    // movie with exit code 1, while a file that does not exist gives 2.
    options.movie = Write(cSwfWriter(9).Tag(69, {0x08, 0, 0, 0}).Finish());
    EXPECT_EQ(RunMovie(options, errors), 1);
    EXPECT_NE(errors.str().find("needs ActionScript 3"), std::string::npos);

    options.movie = (folder_ / "missing.swf").string();
    EXPECT_EQ(RunMovie(options, errors), 2);
}

// DoAction bytes: trace(text), then fscommand(command) when one is given.
std::vector<uint8_t> TraceAndCommand(const std::string& text, const std::string& command) {
    // 0x96 pushes one string: type byte 0, the text, then a terminating 0. Its length byte counts
    // those 2 extra bytes, so the text must stay under 254 bytes. 0x26 then traces it.
    std::vector<uint8_t> code{0x96, uint8_t(text.size() + 2), 0, 0};
    code.insert(code.end(), text.begin(), text.end());
    code.insert(code.end(), {0, 0x26});
    if (!command.empty()) {
        std::string url = "FSCommand:" + command;
        // 0x83 is GetURL with the "FSCommand:" URL and an empty target, hence the two closing
        // zeros. The final 0 pushed below ends the action list.
        code.insert(code.end(), {0x83, uint8_t(url.size() + 2), 0});
        code.insert(code.end(), url.begin(), url.end());
        code.insert(code.end(), {0, 0});
    }
    code.push_back(0);
    return code;
}

TEST_F(RunMovieTest, QuitEndsThePlayAfterTheFrameThatAskedForIt) {
    const struct {
        const char* command;
        const char* traced;
    } cases[] = {{"Quit", "a\nb\n"}, {"quitting", "a\nb\nc\n"}, {"", "a\nb\nc\n"}};
    // Only "Quit" stops the play, after the frame that sent it, so "c" is never traced. "quitting"
    // is not a quit command, and an empty command sends nothing. With ten frames asked of three,
    // each frame's trace still appears once.
    for (const auto& c : cases) {
        cSwfWriter w(6);
        w.Tag(12, TraceAndCommand("a", "")).ShowFrame();
        w.Tag(12, TraceAndCommand("b", c.command)).ShowFrame();
        w.Tag(12, TraceAndCommand("c", "")).ShowFrame();
        RunOptions options;
        options.movie = Write(w.Finish());
        options.frames = 10;
        options.trace = (folder_ / "trace.txt").string();
        std::ostringstream errors;
        EXPECT_EQ(RunMovie(options, errors), 0);
        std::ifstream in(options.trace);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.traced) << c.command;
    }
}

TEST_F(RunMovieTest, LoopGoesBackToTheFirstFrameAsTheStandAlonePlayerDoes) {
    const struct {
        bool loop;
        const char* traced;
    } cases[] = {{false, "a\nb\n"}, {true, "a\nb\na\nb\na\n"}};
    // Five frames are asked of a two-frame movie. Without loop nothing is traced after "b"; with
    // loop the movie starts again at "a" each time.
    for (const auto& c : cases) {
        cSwfWriter w(6);
        w.Tag(12, TraceAndCommand("a", "")).ShowFrame();
        w.Tag(12, TraceAndCommand("b", "")).ShowFrame();
        RunOptions options;
        options.movie = Write(w.Finish());
        options.frames = 5;
        options.loop = c.loop;
        options.trace = (folder_ / "trace.txt").string();
        std::ostringstream errors;
        EXPECT_EQ(RunMovie(options, errors), 0);
        std::ifstream in(options.trace);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.traced) << c.loop;
    }
}

// A button over the whole 100 x 100 stage: red up, green under the pointer.
std::vector<uint8_t> ButtonMovie() {
    // The stage is 100 by 100 pixels, and both shapes cover all of it.
    cSwfWriter w(8, {0, 2000, 0, 2000}, 10);
    w.Tag(32, swf::test::RectangleShape(1, {0, 2000, 0, 2000}, {255, 0, 0, 255}));
    w.Tag(32, swf::test::RectangleShape(2, {0, 2000, 0, 2000}, {0, 255, 0, 255}));
    swf::test::cBitWriter records;
    // In each button record the state byte says where the shape shows: 0x01 (up) and 0x08 (hit
    // area) for red shape 1, and 0x02 (over) for green shape 2. Then come the shape id, depth 1,
    // an identity matrix and a colour transform with alpha. A 0 byte ends the records.
    for (auto [states, shape] : {std::pair<uint8_t, uint16_t>{0x01 | 0x08, 1}, {0x02, 2}}) {
        records.U8(states).U16(shape).U16(1).Append(swf::test::MatrixRecord({})).Append(swf::test::ColorTransformRecord({}, true));
    }
    records.U8(0);
    swf::test::cBitWriter button;
    // Button id 3, a flags byte of 0 and an action offset of 0, so no actions follow the records.
    button.U16(3).U8(0).U16(0).Append(records.Data());
    w.Tag(34, button.Data());
    w.Tag(26, swf::test::PlaceObject2(Placement::New(1, 3)));
    w.ShowFrame();
    return w.Finish();
}

TEST_F(RunMovieTest, TickPicturesShowEachFrameOnceTheInputUpToItsWaitIsGiven) {
    RunOptions options;
    options.movie = Write(ButtonMovie());
    options.frames = 2;
    options.input = (folder_ / "input.json").string();
    // The first tick runs with no input. The MouseMove to pixel (10, 10) is given before the
    // second Wait.
    std::ofstream(options.input) << R"([{"type": "Wait"}, {"type": "MouseMove", "pos": [10, 10]}, {"type": "Wait"}])";
    options.framesDir = folder_.string();
    options.tickPicturesDir = folder_.string();
    std::ostringstream errors;
    ASSERT_EQ(RunMovie(options, errors), 0) << errors.str();
    // frame_00002 does not yet show the pointer over the button and is still red, while tick_00002
    // shows the green over state.
    EXPECT_EQ(PngPixel((folder_ / "tick_00001.png").string(), 50, 50), (std::vector<int>{255, 0, 0, 100, 100}));
    EXPECT_EQ(PngPixel((folder_ / "frame_00002.png").string(), 50, 50), (std::vector<int>{255, 0, 0, 100, 100}));
    EXPECT_EQ(PngPixel((folder_ / "tick_00002.png").string(), 50, 50), (std::vector<int>{0, 255, 0, 100, 100}));
}

}  // namespace
