// A preview picture drawn from one of the saver's own movies, by the player
// that will play it, for authors who have no picture of their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The display panel's preview area.
constexpr int previewWidth = 152;
constexpr int previewHeight = 112;

// Frame `frame` (1-based; the last frame if the movie is shorter) of the
// movie, shown whole on its background, as a 24-bit BMP file's bytes.
// Throws std::runtime_error with the player's words when it cannot play the
// movie.
std::vector<uint8_t> MovieFrameBmp(const std::filesystem::path& movie, int frame);
