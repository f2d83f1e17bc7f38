// A scratch folder with a small saver's inputs and a manifest to edit.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

class ZvpackFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` as folder/name and returns the path.
    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes);
    // Writes the manifest and returns its path.
    std::filesystem::path WriteManifest(const nlohmann::json& manifest);
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    static std::string ReadBytes(const std::filesystem::path& path);

    std::filesystem::path folder;
    // A sound manifest naming two movies, a companion, a preview and a logo.
    nlohmann::json manifest;
};
