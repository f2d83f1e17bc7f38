// The texts the movie window shows on its error line.
#pragma once

#include <cstdint>
#include <string>

// Where the messages send the user for a Flash Player.
extern const char* const flashDownloadAddress;

constexpr const char* corruptArchiveText = "Error loading screensaver: file is corrupt. Please reinstall.";

// "This screensaver requires ... version N or better. Download ... ."
std::string FlashRequiredText(int32_t requiredVersion);

// The required-version sentence followed by "Version detected=M. ".
std::string FlashTooOldText(int32_t requiredVersion, uint32_t detectedVersion);

// An exception's message followed by ". " and the required-version sentence.
std::string FlashFailureText(const std::string& message, int32_t requiredVersion);
