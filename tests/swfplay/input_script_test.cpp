// Recorded input as swfplay reads it: keys by their recorded names become the
// codes and characters the movie sees; what it cannot replay is left out or
// refused.
#include "tools/swfplay/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// Each test writes its JSON to a file in the temp folder, reads it back through ReadInputScript,
// and deletes the file in TearDown.
class InputScriptTest : public ::testing::Test {
protected:
    std::vector<InputEvent> Read(const std::string& json) {
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before it is read.
        std::ofstream(path_) << json;
        return ReadInputScript(path_.string());
    }
    void TearDown() override { fs::remove(path_); }

    // The name carries the run's random seed, so runs with different seeds use different files.
    fs::path path_ = fs::temp_directory_path() /
                     ("input_script_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
};

TEST_F(InputScriptTest, KeysBecomeTheCodesAndCharactersTheMovieSees) {
    const struct {
        const char* key;
        int code;
        uint32_t character;
    } cases[] = {
        {R"({"Char": "a"})", 65, 'a'},  {R"({"Char": "A"})", 65, 'A'},  {R"({"Char": "1"})", 49, '1'},
        {R"({"Char": "\""})", 222, '"'}, {R"({"Numpad": "1"})", 97, '1'}, {R"("Tab")", 9, 9},
        {R"("Enter")", 13, 13},         {R"("LeftShift")", 16, 0},     {R"("ArrowLeft")", 37, 0},
        {R"("Delete")", 46, 127},
    };
    // A letter's code is its upper-case key whatever its case, while the character keeps the case.
    // Tab, Enter and Delete also carry a character, Shift and the arrows carry 0, and the numpad
    // "1" gets its own code, 97.
    for (const auto& c : cases) {
        std::vector<InputEvent> events = Read(std::string(R"([{"type": "KeyDown", "key": )") + c.key + "}]");
        ASSERT_EQ(events.size(), 1u) << c.key;
        EXPECT_EQ(events[0].kind, InputEvent::Kind::KeyDown);
        EXPECT_EQ(events[0].code, c.code) << c.key;
        EXPECT_EQ(events[0].character, c.character) << c.key;
    }
}

TEST_F(InputScriptTest, PointerEventsKeepPositionAndButtonAndOthersAreLeftOut) {
    std::vector<InputEvent> events = Read(R"([
        {"type": "MouseDown", "pos": [12.5, 30], "btn": "Right"},
        {"type": "FocusGained"},
        {"type": "Wait"},
        {"type": "MouseUp", "pos": [1, 2], "btn": "Left"},
        {"type": "FocusLost"}
    ])");
    // Five entries give four events: FocusGained is dropped, while Wait and FocusLost are kept.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::MouseDown);
    EXPECT_EQ(events[0].x, 12.5);
    EXPECT_EQ(events[0].y, 30);
    EXPECT_EQ(events[0].button, swf::MouseButton::Right);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Wait);
    EXPECT_EQ(events[2].button, swf::MouseButton::Left);
    EXPECT_EQ(events[3].kind, InputEvent::Kind::FocusLost);
}

// A paste types what was last put on the clipboard; edit commands other
// than Paste and Select All are left out.
TEST_F(InputScriptTest, TypingAndPastingBecomeTypedText) {
    std::vector<InputEvent> events = Read(R"([
        {"type": "TextInput", "codepoint": "\u00e4"},
        {"type": "TextControl", "code": "Paste"},
        {"type": "SetClipboardText", "text": "abc"},
        {"type": "TextControl", "code": "Copy"},
        {"type": "TextControl", "code": "SelectAll"},
        {"type": "TextControl", "code": "Paste"},
        {"type": "TextControl", "code": "MoveLeft"},
        {"type": "TextControl", "code": "MoveRight"}
    ])");
    // Eight entries give six events. SetClipboardText and Copy add none. The first Paste comes
    // before any clipboard text and types an empty string; the second types "abc". The typed
    // character arrives as UTF-8 bytes.
    ASSERT_EQ(events.size(), 6u);
    const InputEvent::Kind kinds[] = {InputEvent::Kind::TypeText, InputEvent::Kind::TypeText,
                                      InputEvent::Kind::SelectAll, InputEvent::Kind::TypeText,
                                      InputEvent::Kind::MoveLeft,  InputEvent::Kind::MoveRight};
    const char* texts[] = {"\xc3\xa4", "", "", "abc", "", ""};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, kinds[i]) << i;
        EXPECT_EQ(events[i].text, texts[i]) << i;
    }
}

TEST_F(InputScriptTest, ReplaysOneFrameOfEventsUpToEachWait) {
    std::vector<InputEvent> events = Read(R"([{"type": "KeyDown", "key": "Tab"}, {"type": "Wait"},
                                              {"type": "Wait"}, {"type": "KeyUp", "key": "Tab"}])");
    swf::cPlayer player;  // without a movie it takes input and ignores it
    // Each call delivers events from the given index up to and including the next Wait, and
    // returns the index after it. From 0 it gives KeyDown and the first Wait; from 2, only the
    // second Wait. From 3 no Wait remains, so it runs to the end, and called at the end it returns
    // that same index.
    EXPECT_EQ(DeliverUntilWait(player, events, 0), 2u);
    EXPECT_EQ(DeliverUntilWait(player, events, 2), 3u);
    EXPECT_EQ(DeliverUntilWait(player, events, 3), 4u);
    EXPECT_EQ(DeliverUntilWait(player, events, 4), 4u);
}

TEST_F(InputScriptTest, RefusesWhatIsNoListOfKnownEvents) {
    for (const char* json : {R"({"type": "Wait"})", R"([{"type": "KeyDown", "key": "Hyper"}])",
                             R"([{"type": "KeyDown", "key": {"Char": "ab"}}])", R"([{"type": "MouseMove"}])", "[{"}) {
        // Each of these is refused: an object instead of a list, an unknown key name, a Char of
        // two letters, a MouseMove with no position, and JSON that is cut short.
        EXPECT_THROW(Read(json), std::runtime_error) << json;
    }
}

}  // namespace
