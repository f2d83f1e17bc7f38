// The Flash control the player creates for its movie window.
#pragma once

#include <windows.h>

#include <memory>

#include "saver/flash_control.h"

// The installed Shockwave Flash player, hosted in `owner`. Throws
// std::runtime_error when it is not installed.
std::unique_ptr<cFlashControl> CreatePlayerFlashControl(HWND owner);
