#include "tools/zvpack/input_data.h"

#include <fstream>
#include <iterator>

namespace {

EncodedData ReadInput(const InputFile& input) {
    std::ifstream in(input.path, std::ios::binary);
    EncodedData data;
    data.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) throw ManifestError(input.jsonPath, "cannot read " + input.path.string());
    if (data.bytes.empty()) throw ManifestError(input.jsonPath, "the file is empty: " + input.path.string());
    return data;
}

}  // namespace

EncodedInputs EncodeInputs(const Manifest& manifest, uint8_t) {
    EncodedInputs inputs;
    if (manifest.preview) inputs.preview = ReadInput(manifest.preview->file);
    for (const MovieInput& movie : manifest.movies) inputs.movies.push_back(ReadInput(movie.file));
    for (const InputFile& companion : manifest.companions) inputs.companions.push_back(ReadInput(companion));
    if (manifest.settings && manifest.settings->logo) inputs.logo = ReadInput(manifest.settings->logo->file);
    return inputs;
}

int32_t StoreData(cPakFile& archive, PakTag tag, int32_t id, const EncodedData& data) {
    return archive.Put(tag, id, static_cast<uint32_t>(data.bytes.size()), data.bytes.data());
}

uint64_t EncodedInputs::TotalBytes() const {
    uint64_t total = 0;
    if (preview) total += preview->bytes.size();
    for (const EncodedData& movie : movies) total += movie.bytes.size();
    for (const EncodedData& companion : companions) total += companion.bytes.size();
    if (logo) total += logo->bytes.size();
    return total;
}
