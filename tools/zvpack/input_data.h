// The input files of a build, read and encoded before the archive is written.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pak/pak_file.h"
#include "tools/zvpack/manifest.h"

struct EncodedData {
    std::vector<uint8_t> bytes;
};

struct EncodedInputs {
    std::optional<EncodedData> preview;
    std::vector<EncodedData> movies;
    std::vector<EncodedData> companions;
    std::optional<EncodedData> logo;

    uint64_t TotalBytes() const;
};

// Reads every input file the manifest names.
EncodedInputs EncodeInputs(const Manifest& manifest, uint8_t compressScheme);

// Stores one data entry under (tag, id) and returns its id.
int32_t StoreData(cPakFile& archive, PakTag tag, int32_t id, const EncodedData& data);
