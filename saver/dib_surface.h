// The frame the built-in player draws into: a top-down 32-bit DIB section, so
// the player writes straight into memory that GDI copies to the window.
#pragma once

#include <windows.h>

#include "swf/render/surface.h"

class cDibSurface {
public:
    cDibSurface() = default;
    cDibSurface(const cDibSurface&) = delete;
    cDibSurface& operator=(const cDibSurface&) = delete;
    ~cDibSurface() { Release(); }

    // Makes a surface of the given size (none when either is 0); raises
    // std::runtime_error when the system refuses the memory.
    void Resize(int width, int height);
    swf::cSurface View() const { return view_; }
    bool Empty() const { return bitmap_ == nullptr; }
    // Copies the whole frame to `dc` at its origin.
    void Paint(HDC dc) const;

private:
    void Release();

    HDC memoryDc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    swf::cSurface view_;
};
