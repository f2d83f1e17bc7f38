// Shared fixtures of the archive tests: a scratch folder per test, whole-file
// helpers and a sample archive that holds every record type.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pak/pak_file.h"

using Bytes = std::vector<uint8_t>;

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
// Bytes that zlib shrinks but that are not trivial: a movie-like pattern.
Bytes MovieLikeBytes(size_t size, uint32_t seed);

uint32_t GetU32(const Bytes& bytes, size_t offset);
void SetU32(Bytes& bytes, size_t offset, uint32_t value);

// An empty folder of its own for each test, removed afterwards.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    std::string Folder() const { return folder_.string(); }
    // The names in the folder, sorted.
    std::vector<std::string> Listing() const;

    std::filesystem::path folder_;
};

constexpr uint32_t readWrite = fileAccessRead | fileAccessWrite;

// What the sample archive holds, to compare after reading it back.
struct SampleContent {
    Bytes movie = MovieLikeBytes(40000, 7);
    Bytes companion = MovieLikeBytes(3000, 9);
    Bytes picture = MovieLikeBytes(5000, 11);
};

// Writes an archive with every record type: saver information with title,
// publisher and preview; a movie (id 1) and a companion file (id 101); the
// preview image record (id 100) and the settings record with two links.
void WriteSampleArchive(const std::string& path, uint8_t scramble, uint8_t compress, uint32_t seed,
                        const SampleContent& content = SampleContent());
