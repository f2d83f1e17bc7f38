// The real Flash control: an ActiveX control hosted in place as a child
// window of its owner, driven through its dispatch interface, with its
// FSCommand event received through the event interface's connection point.
#pragma once

#include <windows.h>

#include <memory>

#include "saver/flash_control.h"

// Creates and activates the control of class `classId` (one that offers the
// Shockwave Flash interfaces) over the whole client area of `owner`. Throws
// std::runtime_error when it cannot, for example when no such class is
// registered.
std::unique_ptr<cFlashControl> CreateFlashHost(const CLSID& classId, HWND owner);

// The installed Shockwave Flash player.
std::unique_ptr<cFlashControl> CreateShockwaveFlash(HWND owner);
