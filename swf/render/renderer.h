// Draws a frame's draw list into a surface: anti-aliased, every style of a
// shape filled in one pass, masks by coverage.
#pragma once

#include "swf/render/draw_list.h"
#include "swf/render/surface.h"

#include <memory>

namespace swf {

class cRenderer {
public:
    cRenderer();
    ~cRenderer();
    cRenderer(const cRenderer&) = delete;
    cRenderer& operator=(const cRenderer&) = delete;

    // Clears `target` to the list's background and draws every command.
    void Render(const DrawList& list, const cSurface& target);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace swf
