// Path helpers. Separators recognised: '\', ':' and '/'.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t maxPath = 260;

#ifdef _WIN32
constexpr char pathSeparator = '\\';
#else
constexpr char pathSeparator = '/';
#endif

bool IsPathSeparator(char c);

// Fills whichever of `directory` and `name` is given (each at least maxPath).
void SplitPath(const char* path, char* directory, char* name);

// destination = directory + separator (when needed) + name.
void JoinPath(char* destination, const char* directory, const char* name);

// A new zero-filled block, or null when memory is short; free with free().
void* AllocZeroed(size_t size);

// Full path of the running executable.
std::string ExecutablePath();

// The system's temporary folder, ending in a separator.
std::string TempFolder();
