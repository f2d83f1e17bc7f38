// A JPEG, PNG or GIF file that a script loads into a clip plays as a movie
// of one frame showing the picture at its top left, one pixel a pixel.
#pragma once

#include "swf/movie/movie.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

bool IsPictureFile(const std::vector<uint8_t>& bytes);

// Throws cMovieError when the picture cannot be decoded or is too large.
std::unique_ptr<cMovie> LoadPictureMovie(const std::vector<uint8_t>& bytes, uint8_t version);

}  // namespace swf
