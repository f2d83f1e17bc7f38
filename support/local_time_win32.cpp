#include <windows.h>

#include "support/local_time.h"

// Each field is filled from the SYSTEMTIME field of the same meaning, with the month running 1 to
// 12 as Windows gives it.
LocalTime CurrentLocalTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LocalTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                     now.wMilliseconds};
}
