// The test copy of the player creates the stand-in Flash control
// (tests/fakes/fake_flash_control) where the player creates the installed
// one: this file takes the place of saver/player_flash.cpp at link time.
#include "fakes/fake_flash_control/fake_flash_control.h"
#include "saver/flash_host.h"
#include "saver/player_flash.h"

std::unique_ptr<cFlashControl> CreatePlayerFlashControl(HWND owner) {
    return CreateFlashHost(CLSID_FakeFlash, owner);
}
