// A progress line for long builds: shown on a terminal only, for inputs of
// more than 16 MiB, and rewritten in place.
#pragma once

#include <cstdint>

class cProgress {
public:
    explicit cProgress(uint64_t totalBytes);
    ~cProgress();
    void Advance(uint64_t bytes);

private:
    uint64_t total_;
    uint64_t done_ = 0;
    bool shown_;
};

// True when standard error is a terminal (a sibling file per platform).
bool StandardErrorIsTerminal();
