// The zvpack commands. Each returns the process's exit code: 0 sound,
// 1 a problem found (and reported on standard error).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct BuildOptions {
    std::string manifest;
    std::string output;
    std::string player;              // empty: the player beside the tool; "none": stand-alone archive
    std::optional<uint32_t> seed;    // none: a random recipe
    uint8_t scrambleScheme = 1;
    uint8_t compressScheme = 2;
};

int BuildCommand(const BuildOptions& options);
int ListCommand(const std::string& archive);
int InfoCommand(const std::string& archive);
int ExtractCommand(const std::string& archive, const std::string& folder);
int VerifyCommand(const std::string& archive);
