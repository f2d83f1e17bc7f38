/*
 * Gets pixel memory as a moveable global block that is kept locked, and releases it again. A block
 * that cannot be locked is freed at once, so a failure keeps nothing.
 */
#include "imaging/pixel_block.h"

#include <windows.h>

uint8_t* AllocatePixelBlock(uint32_t size, void*& handle) {
    handle = nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    void* locked = GlobalLock(block);
    if (!locked) {
        GlobalFree(block);
        return nullptr;
    }
    handle = block;
    return static_cast<uint8_t*>(locked);
}

void FreePixelBlock(void* handle) {
    GlobalUnlock(handle);
    GlobalFree(handle);
}
