// The input files of a build, read and compressed on all cores while the
// archive is being written: the writer takes each entry in the order that it
// stores them, as soon as that entry is ready, so storing one overlaps with
// compressing the next. The bytes are those of a one-core build.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "pak/pak_file.h"
#include "tools/zvpack/manifest.h"

class cInputEncoder {
public:
    // Starts reading and compressing `inputs`, in their order, as the
    // archive's scheme asks.
    cInputEncoder(std::vector<const InputFile*> inputs, uint8_t compressScheme);
    // Stops the workers after the entry each is on; entries not taken are lost.
    ~cInputEncoder();
    cInputEncoder(const cInputEncoder&) = delete;
    cInputEncoder& operator=(const cInputEncoder&) = delete;

    // Waits until entry `index` is ready and hands it over. Raises the first
    // failure of any worker once that leaves the entry without a result.
    PakCompressedEntry Take(size_t index);

private:
    void Work();
    void Stop();

    const std::vector<const InputFile*> inputs_;
    const uint8_t compressScheme_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::optional<PakCompressedEntry>> results_;
    size_t next_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> workers_;
};

// The bytes of all inputs together, for the progress line.
uint64_t TotalInputBytes(const std::vector<const InputFile*>& inputs);
