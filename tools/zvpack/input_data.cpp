#include "tools/zvpack/input_data.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

std::vector<uint8_t> ReadInput(const InputFile& input) {
    std::ifstream in(input.path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) throw ManifestError(input.jsonPath, "cannot read " + input.path.string());
    if (bytes.empty()) throw ManifestError(input.jsonPath, "the file is empty: " + input.path.string());
    return bytes;
}

// One input to read and compress, and where its result goes.
struct Job {
    const InputFile* input;
    PakCompressedEntry* result;
};

// Workers take the next job until none is left; the first failure stops the
// others from taking more and is raised again on the calling thread.
void RunJobs(const std::vector<Job>& jobs, uint8_t compressScheme) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    auto work = [&] {
        for (size_t i = next++; i < jobs.size() && !failed; i = next++) {
            try {
                std::vector<uint8_t> bytes = ReadInput(*jobs[i].input);
                *jobs[i].result = CompressEntry(bytes.data(), static_cast<uint32_t>(bytes.size()), compressScheme);
            } catch (...) {
                if (!failed.exchange(true)) failure = std::current_exception();
            }
        }
    };
    size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), jobs.size());
    std::vector<std::thread> workers;
    for (size_t i = 1; i < threads; ++i) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

EncodedInputs EncodeInputs(const Manifest& manifest, uint8_t compressScheme) {
    EncodedInputs inputs;
    inputs.movies.resize(manifest.movies.size());
    inputs.companions.resize(manifest.companions.size());
    std::vector<Job> jobs;
    for (size_t i = 0; i < manifest.movies.size(); ++i) jobs.push_back({&manifest.movies[i].file, &inputs.movies[i]});
    for (size_t i = 0; i < manifest.companions.size(); ++i) jobs.push_back({&manifest.companions[i], &inputs.companions[i]});
    if (manifest.preview) jobs.push_back({&manifest.preview->file, &inputs.preview.emplace()});
    if (manifest.settings && manifest.settings->logo) jobs.push_back({&manifest.settings->logo->file, &inputs.logo.emplace()});
    RunJobs(jobs, compressScheme);
    return inputs;
}

uint64_t EncodedInputs::TotalBytes() const {
    uint64_t total = 0;
    if (preview) total += preview->fullSize;
    for (const PakCompressedEntry& movie : movies) total += movie.fullSize;
    for (const PakCompressedEntry& companion : companions) total += companion.fullSize;
    if (logo) total += logo->fullSize;
    return total;
}
