/*
 * Wraps a built-in Flash control with the Shockwave Flash creator as its fallback.
 */
#include "saver/player_flash.h"

#include "saver/builtin_flash.h"
#include "saver/flash_fallback.h"
#include "saver/flash_host.h"

std::unique_ptr<cFlashControl> CreatePlayerFlashControl(HWND owner) {
    return CreateFlashWithFallback(owner, CreateBuiltinFlash(owner), CreateShockwaveFlash);
}
