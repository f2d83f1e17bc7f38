// The Flash control the player creates for its movie window.
#pragma once

#include <windows.h>

#include <memory>

#include "saver/flash_control.h"

// The built-in movie player, with the installed Shockwave Flash player for
// the ActionScript 3 movies that the built-in one refuses.
std::unique_ptr<cFlashControl> CreatePlayerFlashControl(HWND owner);
