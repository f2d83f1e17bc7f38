// Loading a movie's bytes into a cMovie.
#pragma once

#include "swf/movie/movie.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// Sprites and buttons inside each other deeper than this are refused; a
// movie that puts a sprite inside itself is refused too.
constexpr int kMaxNesting = 64;

// Throws cMovieError with a message for the user when the movie cannot be
// played: not a movie, damaged, ActionScript 3, nested too deep.
std::unique_ptr<cMovie> LoadMovie(const std::vector<uint8_t>& bytes);

// Part of LoadMovie: refuses timelines that contain themselves or nest
// deeper than kMaxNesting.
void CheckNesting(const cMovie& movie);

}  // namespace swf
