// cGuard: frees a malloc'd buffer on every exit of a scope, unless the
// buffer is handed on with Dismiss.
#pragma once

#include <cstdlib>

class cGuard {
public:
    explicit cGuard(void* buffer = nullptr) : buffer_(buffer) {}
    ~cGuard() { std::free(buffer_); }
    cGuard(const cGuard&) = delete;
    cGuard& operator=(const cGuard&) = delete;

    void* Dismiss() {
        void* buffer = buffer_;
        buffer_ = nullptr;
        return buffer;
    }

private:
    void* buffer_;
};
