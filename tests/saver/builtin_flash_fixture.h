// A shown parent window, movie files written for the test, and a message
// pump, for tests of the built-in player's control.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A movie of `frames` frames on a plain background, with FileAttributes
// flags `attributes` (0x08 asks for ActionScript 3).
std::vector<uint8_t> PlainMovie(uint8_t red, uint8_t green, uint8_t blue, int frames, uint32_t attributes = 0);

class BuiltinFlashTest : public testing::Test {
public:
    // The movies' stage and the player's window, in pixels.
    static constexpr int width = 200;
    static constexpr int height = 100;

protected:
    void SetUp() override;
    void TearDown() override;

    std::string WriteMovie(const std::string& name, const std::vector<uint8_t>& bytes);
    // Handles messages until `done` holds or `timeoutMs` has passed.
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
    // The colour at x, y of the player's window, as the screen shows it.
    COLORREF PixelOfPlayer(int x, int y) const;

    HWND parent = nullptr;
    std::string folder;
    std::vector<std::string> files;
};
