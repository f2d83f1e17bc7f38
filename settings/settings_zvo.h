// The user's five choices for the screensaver, kept per Windows user in the
// registry under HKEY_CURRENT_USER\<keyPath> as REG_DWORD values.
#pragma once

#include <cstdint>

class cSettingsZVO {
public:
    int32_t Sound = 1;       // non-zero: sound on
    int32_t Sound3 = 0;      // 0 Always, 1 Once, 2 Never (-1: nothing chosen)
    int32_t Music = 1;       // non-zero: music on
    int32_t Detail = 1;      // non-zero: detail on
    int32_t FullScreen = 1;  // non-zero: the movie fills the screen

    // Fills the fields from the registry. A missing key or value leaves the
    // field as it is; nothing is created.
    void Load(const char* keyPath);

    // Writes all five fields, creating the key when needed. Failures are
    // ignored: the user has nothing to do about them.
    void Save(const char* keyPath) const;
};
