// The movie player built into the saver, behind the Flash control's face: a
// child window that shows the frames the player draws, a timer that moves the
// movie on by the clock, and the movie's FSCommands delivered from the window's
// own message queue, never from inside a running script.
#pragma once

#include <windows.h>

#include <memory>

#include "saver/flash_control.h"

// FlashVersion's answer: the player plays the ActionScript 1 and 2 movies of
// every Flash version, so no saver is turned away by its version alone;
// ActionScript 3 movies are refused one by one as they load.
constexpr uint32_t builtinFlashVersion = 32u << 16;

std::unique_ptr<cFlashControl> CreateBuiltinFlash(HWND owner);
