// Plays every movie in the built-in player, except those it refuses for
// needing ActionScript 3: such a movie plays in the installed Flash control
// when one can be created. The next movie goes to the built-in player again.
#pragma once

#include <windows.h>

#include <memory>

#include "saver/flash_control.h"

std::unique_ptr<cFlashControl> CreateFlashWithFallback(HWND owner, std::unique_ptr<cFlashControl> builtin,
                                                       FlashControlFactory createInstalled);
