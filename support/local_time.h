// The local wall-clock time to the millisecond, for time stamps.
#pragma once

struct LocalTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

LocalTime CurrentLocalTime();
