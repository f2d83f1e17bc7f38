#include "support/registry_platform.h"

// There is no registry here: no key ever opens, so reads give their defaults
// and writes fail.

void* OpenRegistryKey(RegistryRoot, const char*, bool) { return nullptr; }

void CloseRegistryKey(void*) {}

bool QueryRegistryValue(void*, const char*, void*, uint32_t*) { return false; }

bool SetRegistryDword(void*, const char*, uint32_t) { return false; }
