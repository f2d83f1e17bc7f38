// Writes a drawn frame as a PNG file.
#pragma once

#include "swf/render/surface.h"

#include <string>

// The surface's premultiplied BGRA becomes straight RGBA. Throws
// std::runtime_error when the file cannot be written.
void WritePng(const swf::cSurface& surface, const std::string& path);
