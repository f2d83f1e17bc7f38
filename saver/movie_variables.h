// The nine variables the movie window hands each movie before it plays:
// the date, how many movies ran before it, the user's sound, music and
// detail choices, and whether the saver is interactive.
#pragma once

#include <array>
#include <string>

class cSettingsZVO;

struct MovieDate {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to 31
};

// Today's local date.
MovieDate LocalDate();

struct MovieVariable {
    const char* name;
    int value;  // the movie receives it as decimal text; the log shows the number

    std::string Text() const { return std::to_string(value); }
};

using MovieVariables = std::array<MovieVariable, 9>;

// The variables in the order they are set: SS_Year, SS_Month, SS_Day,
// SS_RunCount, SS_Sound, SS_Sound3, SS_Music, SS_Detail, SS_Interactive.
MovieVariables SaverVariables(const MovieDate& date, int runCount, const cSettingsZVO& settings,
                              bool interactive);

// The three-way sound choice as the movie sees it: sound ("0") for Always,
// and for Once, which the window turns into Never after the first movie;
// no sound ("2") for Never.
int Sound3Value(int sound3);
