// The input files of a build, read and compressed before the archive is
// written: compression runs on all cores, one entry per thread at a time,
// and gives the same bytes as a one-core build.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pak/pak_file.h"
#include "tools/zvpack/manifest.h"

struct EncodedInputs {
    std::optional<PakCompressedEntry> preview;
    std::vector<PakCompressedEntry> movies;
    std::vector<PakCompressedEntry> companions;
    std::optional<PakCompressedEntry> logo;

    uint64_t TotalBytes() const;
};

// Reads every input file the manifest names and compresses it as the
// archive's scheme asks.
EncodedInputs EncodeInputs(const Manifest& manifest, uint8_t compressScheme);
