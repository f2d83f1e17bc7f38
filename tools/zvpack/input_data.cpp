#include "tools/zvpack/input_data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// A worker's buffer for the file it reads, kept from one file to the next:
// fresh memory for every file would cost a page fault every 4 KiB.
struct ReadBuffer {
    std::unique_ptr<uint8_t[]> bytes;  // not cleared: it is overwritten at once
    size_t capacity = 0;
};

// Reads the whole file into `buffer` and gives its size.
uint32_t ReadInput(const InputFile& input, ReadBuffer& buffer) {
    std::ifstream in(input.path, std::ios::binary | std::ios::ate);
    std::streamoff length = in ? std::streamoff(in.tellg()) : -1;
    if (length < 0) throw ManifestError(input.jsonPath, "cannot read " + input.path.string());
    if (length == 0) throw ManifestError(input.jsonPath, "the file is empty: " + input.path.string());
    if (uintmax_t(length) > maxInputSize)
        throw ManifestError(input.jsonPath, "the file is larger than 2 GB: " + input.path.string());
    if (size_t(length) > buffer.capacity) {
        buffer.bytes.reset();
        buffer.bytes.reset(new uint8_t[size_t(length)]);
        buffer.capacity = size_t(length);
    }
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(buffer.bytes.get()), length))
        throw ManifestError(input.jsonPath, "cannot read " + input.path.string());
    return static_cast<uint32_t>(length);
}

}  // namespace

cInputEncoder::cInputEncoder(std::vector<const InputFile*> inputs, uint8_t compressScheme)
    : inputs_(std::move(inputs)), compressScheme_(compressScheme), results_(inputs_.size()) {
    size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), inputs_.size());
    try {
        for (size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
    } catch (...) {
        Stop();
        throw;
    }
}

cInputEncoder::~cInputEncoder() { Stop(); }

void cInputEncoder::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

// Each worker takes the next entry until none is left; after the first
// failure no worker takes another.
void cInputEncoder::Work() {
    ReadBuffer buffer;
    for (;;) {
        size_t index;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_ || failure_ || next_ == inputs_.size()) return;
            index = next_++;
        }
        try {
            uint32_t size = ReadInput(*inputs_[index], buffer);
            PakCompressedEntry entry = CompressEntry(buffer.bytes.get(), size, compressScheme_);
            std::lock_guard<std::mutex> lock(mutex_);
            results_[index] = std::move(entry);
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
        }
        ready_.notify_all();
    }
}

PakCompressedEntry cInputEncoder::Take(size_t index) {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [&] { return results_[index].has_value() || failure_; });
    if (!results_[index]) std::rethrow_exception(failure_);
    PakCompressedEntry entry = std::move(*results_[index]);
    results_[index].reset();
    return entry;
}

uint64_t TotalInputBytes(const std::vector<const InputFile*>& inputs) {
    uint64_t total = 0;
    for (const InputFile* input : inputs) {
        std::error_code error;
        uintmax_t size = std::filesystem::file_size(input->path, error);
        if (!error) total += size;
    }
    return total;
}
