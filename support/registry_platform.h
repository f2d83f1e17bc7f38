// The few registry calls that cRegistry and cReg stand on, one sibling file per
// platform. Keys are opaque; null means no key.
#pragma once

#include <cstdint>

#include "support/registry.h"

// Opens the key for reading, or, with `create`, creates it (or opens it)
// for reading and writing values and sub-keys; null when that fails.
void* OpenRegistryKey(RegistryRoot root, const char* path, bool create);
void CloseRegistryKey(void* key);
// Reads the value's data whatever its type; `size` is the buffer size on entry
// and the number of bytes stored on return.
bool QueryRegistryValue(void* key, const char* valueName, void* data, uint32_t* size);
bool SetRegistryDword(void* key, const char* valueName, uint32_t value);
