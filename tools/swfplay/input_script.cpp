/*
 * Turns a recorded JSON list of input events into InputEvents and replays them on a swf::cPlayer.
 * ReadInputScript tries each entry first as a pointer, key, focus or wait event, then as a text or
 * clipboard event, and drops entries that match neither. A clipboard string carried through the
 * loop lets a later Paste type whatever the last SetClipboardText set. DeliverUntilWait hands
 * events to the player up to the next Wait and returns where to resume, so a caller can deliver
 * the script in steps between Waits.
 */
#include "tools/swfplay/input_script.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <stdexcept>

namespace {

using nlohmann::json;

// code is the key's code and character is what it types, 0 for keys that type nothing.
struct KeyMeaning {
    int code;
    uint32_t character;
};

// Keys that type no letter or digit, by the recording's names.
const std::map<std::string, KeyMeaning>& NamedKeys() {
    // The left and right variants share one code; Delete types 127 and Backspace types 8.
    static const std::map<std::string, KeyMeaning> keys = {
        {"Backspace", {8, 8}},   {"Tab", {9, 9}},          {"Enter", {13, 13}},      {"LeftShift", {16, 0}},
        {"RightShift", {16, 0}}, {"LeftControl", {17, 0}}, {"RightControl", {17, 0}}, {"LeftAlt", {18, 0}},
        {"RightAlt", {18, 0}},   {"CapsLock", {20, 0}},    {"Escape", {27, 27}},     {"Space", {32, 32}},
        {"PageUp", {33, 0}},     {"PageDown", {34, 0}},    {"End", {35, 0}},         {"Home", {36, 0}},
        {"ArrowLeft", {37, 0}},  {"ArrowUp", {38, 0}},     {"ArrowRight", {39, 0}},  {"ArrowDown", {40, 0}},
        {"Insert", {45, 0}},     {"Delete", {46, 127}},    {"NumLock", {144, 0}},
    };
    return keys;
}

// The key of a US keyboard that types `c`, shifted or not.
int CodeOfCharacter(char c) {
    // A lower-case letter takes its capital's code, since one key types both: 'q' gives 'Q'.
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    static const std::string shiftedDigits = ")!@#$%^&*(";
    size_t digit = shiftedDigits.find(c);
    // A shifted digit maps by its position in the string: '!' is at 1 and gives '1', while ')' is
    // at 0 and gives '0'.
    if (digit != std::string::npos) return int('0' + digit);
    static const std::map<char, int> punctuation = {
        {';', 186}, {':', 186}, {'=', 187}, {'+', 187}, {',', 188}, {'<', 188}, {'-', 189}, {'_', 189},
        {'.', 190}, {'>', 190}, {'/', 191}, {'?', 191}, {'`', 192}, {'~', 192}, {'[', 219}, {'{', 219},
        {'\\', 220}, {'|', 220}, {']', 221}, {'}', 221}, {'\'', 222}, {'"', 222}, {' ', 32},
    };
    auto found = punctuation.find(c);
    // A character that has no listed key gives code 0.
    return found == punctuation.end() ? 0 : found->second;
}

KeyMeaning ReadKey(const json& key) {
    if (key.is_string()) {
        auto found = NamedKeys().find(key.get<std::string>());
        if (found == NamedKeys().end()) throw std::runtime_error("unknown key " + key.dump());
        return found->second;
    }
    // The object must have one member whose value is a one-byte text, so a character that takes
    // more than one UTF-8 byte is refused.
    if (key.is_object() && key.size() == 1) {
        std::string text = key.begin().value().get<std::string>();
        if (text.size() != 1) throw std::runtime_error("unknown key " + key.dump());
        char c = text[0];
        // A Numpad digit takes 96 plus the digit, so "7" gives code 103 and character '7'; any
        // other Numpad text falls through to the throw.
        if (key.begin().key() == "Numpad" && c >= '0' && c <= '9') return {96 + (c - '0'), uint32_t(c)};
        // Going through unsigned char makes a byte above 127 become 128 to 255 instead of a huge
        // uint32_t.
        if (key.begin().key() == "Char") return {CodeOfCharacter(c), uint32_t(static_cast<unsigned char>(c))};
    }
    throw std::runtime_error("unknown key " + key.dump());
}

swf::MouseButton ReadButton(const json& event) {
    // A missing btn means Left, and so does any name other than Right or Middle.
    std::string name = event.value("btn", "Left");
    if (name == "Right") return swf::MouseButton::Right;
    if (name == "Middle") return swf::MouseButton::Middle;
    return swf::MouseButton::Left;
}

// Typing and the clipboard's edit commands; false for commands the player
// has no part in.
bool ReadTextEvent(const json& given, std::string& clipboard, InputEvent& event) {
    const std::string type = given.at("type").get<std::string>();
    // Only the clipboard text changes, and no event comes of it.
    if (type == "SetClipboardText") {
        clipboard = given.at("text").get<std::string>();
        return false;
    }
    if (type == "TextInput") {
        event.kind = InputEvent::Kind::TypeText;
        event.text = given.at("codepoint").get<std::string>();
        return true;
    }
    if (type != "TextControl") return false;
    const std::string code = given.at("code").get<std::string>();
    // Types the clipboard as it stands at this point in the script, not at replay time.
    if (code == "Paste") {
        event.kind = InputEvent::Kind::TypeText;
        event.text = clipboard;
        return true;
    }
    static const std::map<std::string, InputEvent::Kind> commands = {
        {"SelectAll", InputEvent::Kind::SelectAll},
        {"MoveLeft", InputEvent::Kind::MoveLeft},
        {"MoveRight", InputEvent::Kind::MoveRight},
    };
    auto command = commands.find(code);
    // Any other edit command is dropped.
    if (command == commands.end()) return false;
    event.kind = command->second;
    return true;
}

bool ReadEvent(const json& given, InputEvent& event) {
    static const std::map<std::string, InputEvent::Kind> kinds = {
        {"Wait", InputEvent::Kind::Wait},           {"MouseMove", InputEvent::Kind::MouseMove},
        {"MouseDown", InputEvent::Kind::MouseDown}, {"MouseUp", InputEvent::Kind::MouseUp},
        {"KeyDown", InputEvent::Kind::KeyDown},     {"KeyUp", InputEvent::Kind::KeyUp},
        {"FocusLost", InputEvent::Kind::FocusLost},
    };
    auto kind = kinds.find(given.at("type").get<std::string>());
    // Types not in the table return false, so the caller can try them as text events before
    // dropping them.
    if (kind == kinds.end()) return false;
    event.kind = kind->second;
    bool pointer = event.kind == InputEvent::Kind::MouseMove || event.kind == InputEvent::Kind::MouseDown ||
                   event.kind == InputEvent::Kind::MouseUp;
    if (pointer) {
        // A pointer event needs pos with two numbers; if one is missing, `at` throws, and the
        // error is reported with the script's path.
        event.x = given.at("pos").at(0).get<double>();
        event.y = given.at("pos").at(1).get<double>();
        event.button = ReadButton(given);
    }
    if (event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp) {
        // An unknown key throws, which stops the whole script.
        KeyMeaning key = ReadKey(given.at("key"));
        event.code = key.code;
        event.character = key.character;
    }
    return true;
}

}  // namespace

std::vector<InputEvent> ReadInputScript(const std::string& path) {
    std::ifstream in(path);
    // This is checked outside the try, so its message carries the path once rather than twice.
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<InputEvent> events;
    try {
        json list = json::parse(in);
        if (!list.is_array()) throw std::runtime_error("not a list of events");
        std::string clipboard;
        for (const json& given : list) {
            InputEvent event;
            // Because of ||, ReadTextEvent is tried only when ReadEvent did not recognise the
            // type.
            if (ReadEvent(given, event) || ReadTextEvent(given, clipboard, event)) events.push_back(event);
        }
    } catch (const json::exception& error) {
        // JSON errors, such as a missing field or a wrong type, come out as runtime_error prefixed
        // with the path, just like this file's own errors.
        throw std::runtime_error(path + ": " + error.what());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
    return events;
}

size_t DeliverUntilWait(swf::cPlayer& player, const std::vector<InputEvent>& events, size_t next) {
    for (; next < events.size(); ++next) {
        const InputEvent& event = events[next];
        switch (event.kind) {
        // Returns the index past the Wait so that the next call starts after it. For example,
        // [MouseMove, MouseDown, Wait, MouseUp] from 0 delivers two events and returns 3; from 3
        // it delivers MouseUp and returns 4, the size, meaning the script is done.
        case InputEvent::Kind::Wait: return next + 1;
        case InputEvent::Kind::MouseMove: player.MouseMove(event.x, event.y); break;
        case InputEvent::Kind::MouseDown: player.MouseDown(event.x, event.y, event.button); break;
        case InputEvent::Kind::MouseUp: player.MouseUp(event.x, event.y, event.button); break;
        case InputEvent::Kind::KeyDown: player.KeyDown(event.code, event.character); break;
        case InputEvent::Kind::KeyUp: player.KeyUp(event.code, event.character); break;
        case InputEvent::Kind::TypeText: player.TypeText(event.text); break;
        case InputEvent::Kind::SelectAll: player.SelectAllText(); break;
        case InputEvent::Kind::MoveLeft: player.MoveCaret(false); break;
        case InputEvent::Kind::MoveRight: player.MoveCaret(true); break;
        case InputEvent::Kind::FocusLost: player.FocusLost(); break;
        }
    }
    return next;
}
