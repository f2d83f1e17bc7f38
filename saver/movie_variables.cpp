/*
 * Turns the settings, the date and the run count into the nine integer values the movie receives.
 */
#include "saver/movie_variables.h"

#include <ctime>

#include "settings/settings_zvo.h"

namespace {

constexpr int soundOn = 0;
constexpr int soundOff = 2;
constexpr int sound3Never = 2;

// Any non-zero choice means sound, 0, and zero means none, 2; so Sound 1 gives SS_Sound 0.
int SoundValue(int choice) { return choice != 0 ? soundOn : soundOff; }

}  // namespace

MovieDate LocalDate() {
    std::time_t now = std::time(nullptr);
    // tm counts years from 1900 and months from 0, so both are shifted to calendar numbers.
    std::tm local = *std::localtime(&now);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int Sound3Value(int sound3) { return sound3 == sound3Never ? soundOff : soundOn; }

MovieVariables SaverVariables(const MovieDate& date, int runCount, const cSettingsZVO& settings,
                              bool interactive) {
    return {{
        {"SS_Year", date.year},
        {"SS_Month", date.month},
        {"SS_Day", date.day},
        {"SS_RunCount", runCount},
        {"SS_Sound", SoundValue(settings.Sound)},
        {"SS_Sound3", Sound3Value(settings.Sound3)},
        {"SS_Music", SoundValue(settings.Music)},
        {"SS_Detail", settings.Detail != 0 ? 1 : 0},
        {"SS_Interactive", interactive ? 1 : 0},
    }};
}
