#include "saver/player_flash.h"

#include "saver/flash_host.h"

std::unique_ptr<cFlashControl> CreatePlayerFlashControl(HWND owner) { return CreateShockwaveFlash(owner); }
