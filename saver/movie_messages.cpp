/*
 * Builds the error texts by joining fixed sentences with decimal numbers; for required 9 and
 * detected 8, the too-old text ends with "Version detected=8. ".
 */
#include "saver/movie_messages.h"

const char* const flashDownloadAddress = "http://www.macromedia.com/go/getflashplayer";

std::string FlashRequiredText(int32_t requiredVersion) {
    return "This screensaver requires Macromedia(tm) Flash Player version " + std::to_string(requiredVersion) +
           " or better. Download the Flash Player from " + flashDownloadAddress + ".";
}

std::string FlashTooOldText(int32_t requiredVersion, uint32_t detectedVersion) {
    return FlashRequiredText(requiredVersion) + " Version detected=" + std::to_string(detectedVersion) + ". ";
}

std::string FlashFailureText(const std::string& message, int32_t requiredVersion) {
    // The exception's message comes first and the required-version sentence follows it.
    return message + ". " + FlashRequiredText(requiredVersion);
}
