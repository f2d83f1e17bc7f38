#include "imaging/pixel_block.h"

#include <cstdlib>

// Without global memory the block is its own handle.
uint8_t* AllocatePixelBlock(uint32_t size, void*& handle) {
    handle = size > 0 ? std::malloc(size) : nullptr;
    return static_cast<uint8_t*>(handle);
}

void FreePixelBlock(void* handle) { std::free(handle); }
