// The memory that holds a bitmap's pixel rows: a moveable global block kept
// locked on Windows (so GDI gets the memory it expects), a plain heap block
// elsewhere.
#pragma once

#include <cstdint>

// Allocates and locks a block of `size` bytes, not cleared. Returns the locked
// address and stores the block's handle in `handle`; returns null (and leaves
// `handle` null) when the memory cannot be had.
uint8_t* AllocatePixelBlock(uint32_t size, void*& handle);

// Unlocks and releases a block from AllocatePixelBlock.
void FreePixelBlock(void* handle);
